// A scroll view that, after a drag, glides its content until the nearest child sits in the
// middle of the view.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

class RectTransform;
class ScrollRect;

enum class ScrollDir { Horizontal = 0, Vertical = 1 };

class ScrollRectCenter : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollDir Dir = ScrollDir::Horizontal;
    float MoveToCenterSpeed = 10;

    // The child in the middle after the last snap; null while none is.
    GameObject* CurCenterChildItem() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    const std::vector<float>& ChildrenPositions() const { return _childrenPos; }
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    float ContentPosition() const;
    void BuildPositions();

    bool _isCentering = false;
    Ref<ScrollRect> _scrollView;
    Ref<RectTransform> _content;
    // The content position that centres each child, by child index.
    std::vector<float> _childrenPos;
    float _targetPos = 0;
    int _curCenterChildIndex = -1;
};
