// What the ui module keeps while the engine runs.
#pragma once

#include <vector>

#include "platform/core/EngineSlots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/ToastQueue.h"

class Canvas;

struct UiState {
    static UiState& Get() { return EngineSlots::Running(EngineSlots::ui); }

    std::vector<Canvas*> canvases;  // the enabled ones
    Ref<GameObject> selected;
    ToastQueue toasts;
};
