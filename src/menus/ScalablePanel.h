// A popup panel that pops in by scaling when it is shown and pops out before it hides.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ScalablePanel : public Component {
public:
    // Pops out, then deactivates the panel's object.
    virtual void Hide();

protected:
    void Awake() override;
    void OnEnable() override;

    // The panel's first child, the part that scales.
    Ref<GameObject> box;
};
