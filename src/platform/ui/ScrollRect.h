// A scroll view: dragging moves its content inside the viewport, which it never leaves (clamped);
// released, the content glides on and slows down (inertia). The content position is the
// content's anchored position.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/UIEvent.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // unset: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after one second
    Vector2 velocity;
    UIEvent<Vector2> onValueChanged;

    bool isDragging() const { return dragging; }
    Vector2 contentPosition() const;
    // Moves the content there, clamped to the viewport.
    void SetContentPosition(Vector2 anchoredPosition);
    void StopMovement() { velocity = {}; }
    // Back to the content's start (its anchored position 0), gliding no further.
    void ScrollToStart() {
        StopMovement();
        SetContentPosition({});
    }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;
    RectTransform* View() const;
    // How far the content must move to sit inside the viewport.
    Vector2 ClampOffset() const;
    void MoveContent(Vector2 by);

private:
    bool dragging = false;
    Vector2 movedThisFrame;
};
