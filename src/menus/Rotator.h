// Spins a decorative object clockwise on screen.
#pragma once

#include "platform/core/Component.h"

class Rotator : public Component {
public:
    // Degrees per second.
    float Speed = 0;

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;
};
