// The placement of a user-interface element inside its parent's rectangle: anchors (fractions
// of the parent), a pivot (fraction of itself), the pivot's offset from the anchors and the size
// beyond the anchors' span. The canvas lays it out each frame and keeps the object's local
// position at the pivot, so scale and rotation of the transform act about the pivot.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Graphics.h"

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Width and height from the last layout (the size delta until then).
    Vector2 size() const { return laidOut ? laidOutSize : sizeDelta; }
    // The rectangle in local units, relative to the pivot.
    ScreenRect rect() const;
    // Sets sizeDelta so the laid-out size becomes `newSize`.
    void SetSize(Vector2 newSize);
    // Stretches over the whole parent.
    void Stretch();

    // Local units to screen pixels, as of the last layout.
    const Affine2D& localToScreen() const { return toScreen; }
    Vector2 ScreenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Axis-aligned screen bounds, as of the last layout.
    ScreenRect ScreenBounds() const;

    // Places the element in its parent's size and pivot; called by the canvas.
    void LayOut(Vector2 parentSize, Vector2 parentPivot, const Affine2D& parentToScreen);

    void Describe(nlohmann::json& out) const override;

private:
    Vector2 laidOutSize;
    Vector2 parentSpan;
    bool laidOut = false;
    Affine2D toScreen;
};
