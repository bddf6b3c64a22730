// A rectangle in its object's local space that world pointer ray casts hit.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class BoxCollider2D : public Component {
public:
    Vector2 offset;
    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 world) const;
    Vector2 WorldCenter() const;
    void Describe(nlohmann::json& out) const override;
};
