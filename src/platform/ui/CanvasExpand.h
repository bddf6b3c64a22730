// Keeps the whole 1080 x 1920 reference screen inside the window at any aspect: a screen
// wider than 9:16 matches the canvas's height, a taller one its width.
#pragma once

#include "platform/core/Component.h"

class CanvasExpand : public Component {
protected:
    void Awake() override;
    void Update() override;
};
