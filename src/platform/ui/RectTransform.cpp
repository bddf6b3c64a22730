/*
 * Turns anchors, pivot and size delta into a local rectangle and a local-to-screen matrix. LayOut
 * computes both and stores them; the screen queries only read what it stored, so a changed anchor
 * or anchored position shows in them after the next LayOut. Describe lays out the canvases itself
 * before it reads.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/ui/Canvas.h"

ScreenRect RectTransform::rect() const {
    const Vector2 s = size();
    // The pivot is the local origin: with pivot 0.5 and width 100, x runs from -50 to 50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vector2 newSize) {
    // Solves LayOut's size sum for the delta: with anchors 0 and 1 in a parent 800 wide, a width
    // of 600 needs a delta of -200.
    sizeDelta = {newSize.x - (anchorMax.x - anchorMin.x) * parentSpan.x, newSize.y - (anchorMax.y - anchorMin.y) * parentSpan.y};
    if (laidOut) laidOutSize = newSize;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::LayOut(Vector2 parentSize, Vector2 parentPivot, const Affine2D& parentToScreen) {
    parentSpan = parentSize;
    laidOutSize = {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
                   (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
    laidOut = true;
    // The anchors' reference point for the pivot, in the parent's local units (origin at its pivot).
    const Vector2 low{(anchorMin.x - parentPivot.x) * parentSize.x, (anchorMin.y - parentPivot.y) * parentSize.y};
    const Vector2 high{(anchorMax.x - parentPivot.x) * parentSize.x, (anchorMax.y - parentPivot.y) * parentSize.y};
    // The pivot fraction also picks the point between the anchors; when they coincide, low equals
    // high and the pivot drops out.
    const Vector2 reference{low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
    Transform& t = transform();
    t.localPosition.x = reference.x + anchoredPosition.x;
    t.localPosition.y = reference.y + anchoredPosition.y;
    // Must come after the position writes, as the local matrix carries them.
    toScreen = parentToScreen * t.LocalMatrix();
}

Vector2 RectTransform::ScreenCenter() const {
    const ScreenRect r = rect();
    return toScreen.Apply({r.x + r.width / 2, r.y + r.height / 2});
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector2 local = toScreen.Inverse().Apply(screen);
    const ScreenRect r = rect();
    // The near edges count and the far ones do not, so neighbours sharing an edge do not both
    // claim a point.
    return local.x >= r.x && local.y >= r.y && local.x < r.x + r.width && local.y < r.y + r.height;
}

ScreenRect RectTransform::ScreenBounds() const {
    const ScreenRect r = rect();
    // Under rotation any corner can be the extreme one, so all four are mapped.
    const Vector2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    Vector2 low = toScreen.Apply(corners[0]), high = low;
    for (const Vector2& corner : corners) {
        const Vector2 p = toScreen.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void RectTransform::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    // The layout is kept from the last drawn frame; a script may ask before one was drawn (a
    // stretched label would read as empty), so report the placement the next frame draws.
    Canvas::LayoutAll();
    const Vector2 s = size();
    const ScreenRect screen = ScreenBounds();
    out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    out["size"] = {s.x, s.y};
    out["screenRect"] = {screen.x, screen.y, screen.width, screen.height};
}
