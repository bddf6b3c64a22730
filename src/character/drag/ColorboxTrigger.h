// On a colour box: while the box is shown, the canvas's outside-press check watches it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CheckUIObject;

class ColorboxTrigger : public Component {
public:
    Ref<CheckUIObject> checkUIObject;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
