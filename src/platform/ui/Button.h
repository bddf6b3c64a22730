// A control that reports a click (a press and release on it) while interactable.
#pragma once

#include "platform/core/UIEvent.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};
