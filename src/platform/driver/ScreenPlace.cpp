/*
 * Finds the screen rectangle and centre of an object, trying sources in a fixed order and stopping
 * at the first that applies. Interface elements give their own screen bounds after a layout; world
 * objects go through the main camera, with SeenBy projecting a box.
 */
#include "platform/driver/ScreenPlace.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using nlohmann::json;

namespace {
// The axis-aligned screen bounds of a world rectangle seen by the camera.
ScreenPlace SeenBy(const Camera& camera, const Affine2D& toWorld, Vector2 low, Vector2 high) {
    const auto screen = [&](Vector2 local) {
        const Vector2 world = toWorld.Apply(local);
        return camera.WorldToScreenPoint({world.x, world.y, 0}).xy();
    };
    // All four corners are needed once the box is turned: a square turned by 45 degrees has two
    // opposite corners one above the other, which alone would give a width of zero.
    Vector2 min = screen(low), max = min;
    for (const Vector2 corner : {Vector2{high.x, low.y}, Vector2{low.x, high.y}, high}) {
        const Vector2 p = screen(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {(min + max) * 0.5f, {min.x, min.y, max.x - min.x, max.y - min.y}};
}
}

std::optional<ScreenPlace> FindScreenPlace(const GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) {
        Canvas::LayoutAll();
        return ScreenPlace{rt->ScreenCenter(), rt->ScreenBounds()};
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    if (auto* collider = object.GetComponent<BoxCollider2D>()) {
        const Vector2 half = collider->size * 0.5f;
        return SeenBy(*camera, object.WorldMatrix(), collider->offset - half, collider->offset + half);
    }
    // An object drawn by its children (a body of many parts) shows where they are drawn.
    bool drawn = false;
    // These hold nothing meaningful until the first drawn renderer sets them; later ones only
    // widen them.
    Vector2 low, high;
    for (const SpriteRenderer* renderer : object.GetComponentsInChildren<SpriteRenderer>()) {
        Vector2 min, max;
        if (!renderer->enabled() || !renderer->WorldBounds(min, max)) continue;
        low = drawn ? Vector2{std::min(low.x, min.x), std::min(low.y, min.y)} : min;
        high = drawn ? Vector2{std::max(high.x, max.x), std::max(high.y, max.y)} : max;
        drawn = true;
    }
    // The bounds are already in world space, so no object matrix is applied, unlike for the
    // collider's box.
    if (drawn) return SeenBy(*camera, Affine2D{}, low, high);
    const Vector2 at = camera->WorldToScreenPoint({object.position().x, object.position().y, 0}).xy();
    // With nothing to measure, the rectangle has no size and sits at the object's position.
    return ScreenPlace{at, {at.x, at.y, 0, 0}};
}

json ToJson(Vector2 point) { return json::array({point.x, point.y}); }

json ToJson(const ScreenRect& rect) { return json::array({rect.x, rect.y, rect.width, rect.height}); }
