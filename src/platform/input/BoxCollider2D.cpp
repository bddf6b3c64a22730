/*
 * Tests points against a box centred on the offset in the object's own space.
 */
#include "platform/input/BoxCollider2D.h"

#include <cmath>

#include <nlohmann/json.hpp>

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    // Taking the point into local space keeps the test right for turned objects; the edges count
    // as inside.
    const Vector2 local = gameObject()->WorldMatrix().Inverse().Apply(world) - offset;
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

Vector2 BoxCollider2D::WorldCenter() const { return gameObject()->WorldMatrix().Apply(offset); }

void BoxCollider2D::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["offset"] = {offset.x, offset.y};
    out["size"] = {size.x, size.y};
}
