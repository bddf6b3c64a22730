/*
 * Scrolls by changing the content's anchored position. Drags, glides and direct calls all go
 * through MoveContent, followed by a second MoveContent with ClampOffset's correction. While
 * dragging, OnDrag gathers the movement and Update turns it into a velocity; after release Update
 * spends that velocity as a decaying glide.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"

namespace {
constexpr float StopSpeed = 1;  // units per second

// The shift that brings one axis back in bounds. Content of 500 in a view from 0 to 300 gives 0
// when it starts at -100, -20 when it starts at 20, and 50 when it starts at -250. Content that
// fits is pinned to one edge.
float AxisOffset(float contentMin, float contentSize, float viewMin, float viewSize, bool pinToMax) {
    const float contentMax = contentMin + contentSize, viewMax = viewMin + viewSize;
    if (contentSize <= viewSize) return pinToMax ? viewMax - contentMax : viewMin - contentMin;
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0;
}
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::contentPosition() const {
    const RectTransform* c = content.Get();
    return c ? c->anchoredPosition : Vector2{};
}

void ScrollRect::MoveContent(Vector2 by) {
    RectTransform* c = content.Get();
    // A zero step returns early, so listeners hear only of real movement.
    if (!c || (by.x == 0 && by.y == 0)) return;
    c->anchoredPosition = c->anchoredPosition + by;
    // Keep the laid-out position in step until the next layout.
    c->transform().localPosition.x += by.x;
    c->transform().localPosition.y += by.y;
    onValueChanged.Invoke(c->anchoredPosition);
}

Vector2 ScrollRect::ClampOffset() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = View();
    if (!c || !view) return {};
    // Compares both rectangles in one space, which presumes that the content is an unscaled,
    // unrotated direct child of the viewport.
    const ScreenRect inner = c->rect(), outer = view->rect();
    const Vector3 at = c->transform().localPosition;
    // Short content rests at the left edge, and at the top one because y grows upwards.
    return {horizontal ? AxisOffset(at.x + inner.x, inner.width, outer.x, outer.width, false) : 0,
            vertical ? AxisOffset(at.y + inner.y, inner.height, outer.y, outer.height, true) : 0};
}

void ScrollRect::SetContentPosition(Vector2 anchoredPosition) {
    if (!content) return;
    MoveContent(anchoredPosition - content->anchoredPosition);
    MoveContent(ClampOffset());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging = true;
    velocity = {};
    movedThisFrame = {};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = View();
    if (!dragging || !view) return;
    // Screen pixels to the viewport's units (its scale and rotation, not its position).
    const Affine2D toLocal = view->localToScreen().Inverse();
    Vector2 delta{toLocal.a * eventData.delta.x + toLocal.c * eventData.delta.y,
                  toLocal.b * eventData.delta.x + toLocal.d * eventData.delta.y};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    MoveContent(delta);
    MoveContent(ClampOffset());
    // Adds the pointer's movement, not the clamped one, so pulling against an edge still counts as
    // speed.
    movedThisFrame = movedThisFrame + delta;
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::Update() {
    const float dt = Time::deltaTime;
    // Guards the division by dt below; a stopped clock leaves the velocity as it is.
    if (dt <= 0) return;
    if (dragging) {
        // Smooths out uneven frames: at dt 0.02 the velocity goes a fifth of the way to the new
        // speed, from 0.1 on all the way.
        const float blend = std::fmin(1.0f, dt * 10);
        velocity = velocity + (movedThisFrame * (1 / dt) - velocity) * blend;
        movedThisFrame = {};
        return;
    }
    if (!inertia) velocity = {};
    if (velocity.Length() < StopSpeed) {
        velocity = {};
        return;
    }
    // The power makes the slowdown independent of frame rate: at rate 0.135, a speed of 1000 is
    // 135 after one second, however it is divided.
    velocity = velocity * std::pow(decelerationRate, dt);
    MoveContent(velocity * dt);
    const Vector2 back = ClampOffset();
    MoveContent(back);
    // A correction means that an edge was hit, so the glide ends on that axis alone.
    if (back.x != 0) velocity.x = 0;
    if (back.y != 0) velocity.y = 0;
}

void ScrollRect::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    const Vector2 at = contentPosition();
    out["contentPosition"] = {at.x, at.y};
    out["dragging"] = dragging;
}
