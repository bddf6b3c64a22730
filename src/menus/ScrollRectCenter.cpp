/*
 * Snaps a scroll view to one of its children after a drag. Awake works out, from the layout group
 * and the child sizes, the content position that centres each child. The end of a drag picks the
 * nearest of these, and Update then eases the content towards it until it is close enough or a new
 * drag begins. The positions are not recomputed afterwards, so they describe the children and
 * sizes present at Awake.
 */
#include "menus/ScrollRectCenter.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
constexpr float SnapDistance = 0.01f;

Vector2 SizeOf(const GameObject& child) {
    auto* rect = child.GetComponent<RectTransform>();
    return rect ? rect->size() : Vector2{};
}
}

void ScrollRectCenter::Awake() { BuildPositions(); }

void ScrollRectCenter::BuildPositions() {
    _scrollView = GetComponent<ScrollRect>();
    if (!_scrollView) {
        Debug::LogError("ScrollRect is null");
        return;
    }
    _content = _scrollView->content;
    GameObject* content = _content ? _content->gameObject() : nullptr;
    auto* layout = content ? content->GetComponent<LayoutGroup>() : nullptr;
    // A missing layout does not return here: all three casts below then give null, so one of the
    // two direction checks returns before content is used.
    if (!layout) Debug::LogError("LayoutGroup component is null");
    auto* grid = dynamic_cast<GridLayoutGroup*>(layout);
    auto* row = dynamic_cast<HorizontalLayoutGroup*>(layout);
    auto* column = dynamic_cast<VerticalLayoutGroup*>(layout);
    const bool horizontal = Dir == ScrollDir::Horizontal;
    if (!horizontal && !column && !grid) {
        Debug::LogError("Vertical ScrollView is using HorizontalLayoutGroup");
        return;
    }
    if (horizontal && !row && !grid) {
        Debug::LogError("Horizontal ScrollView is using VerticalLayoutGroup");
        return;
    }
    // Each position follows from the one before it. With a view of 400, children of 100 and
    // spacing of 20, a horizontal row gives 150, 30, -90, while a vertical column runs the other
    // way: -150, -30, 90.
    const Vector2 view = SizeOf(*gameObject());
    const int n = content->childCount();
    for (int i = 0; i < n; ++i) {
        const Vector2 size = SizeOf(*content->GetChild(i));
        float position = 0;
        if (horizontal && grid) {
            position = i == 0 ? view.x / 2 - grid->cellSize.x / 2 : _childrenPos.back() - (grid->cellSize.x + grid->spacing.x);
        } else if (horizontal) {
            // Neighbouring centres lie half of each child plus the spacing apart, so children of
            // unequal size still centre correctly.
            const float before = i == 0 ? 0 : SizeOf(*content->GetChild(i - 1)).x;
            position = i == 0 ? view.x / 2 - size.x / 2 : _childrenPos.back() - (row->spacing + size.x / 2 + before / 2);
        } else if (grid) {
            position = i == 0 ? grid->cellSize.y / 2 - view.y / 2 : _childrenPos.back() + (grid->cellSize.y + grid->spacing.y);
        } else {
            const float before = i == 0 ? 0 : SizeOf(*content->GetChild(i - 1)).y;
            position = i == 0 ? size.y / 2 - view.y / 2 : _childrenPos.back() + (column->spacing + size.y / 2 + before / 2);
        }
        _childrenPos.push_back(position);
    }
}

float ScrollRectCenter::ContentPosition() const {
    const RectTransform* content = _content.Get();
    if (!content) return 0;
    return Dir == ScrollDir::Horizontal ? content->anchoredPosition.x : content->anchoredPosition.y;
}

// The index is set when the drag ends, so this already returns the child while the content is
// still gliding towards it. The range check covers children removed since the positions were
// built.
GameObject* ScrollRectCenter::CurCenterChildItem() const {
    const RectTransform* content = _content.Get();
    if (!content || _curCenterChildIndex < 0 || _curCenterChildIndex >= content->gameObject()->childCount()) return nullptr;
    return content->gameObject()->GetChild(_curCenterChildIndex);
}

void ScrollRectCenter::OnBeginDrag(PointerEventData&) {
    _isCentering = false;
    _curCenterChildIndex = -1;
}

// Nothing to do during the drag: OnBeginDrag has stopped the centring and OnEndDrag starts it
// again.
void ScrollRectCenter::OnDrag(PointerEventData&) {}

void ScrollRectCenter::OnEndDrag(PointerEventData&) {
    const float at = ContentPosition();
    _targetPos = 0;
    _curCenterChildIndex = -1;
    float nearest = 0;
    for (int i = 0; i < static_cast<int>(_childrenPos.size()); ++i) {
        const float distance = std::abs(_childrenPos[i] - at);
        // The strict comparison lets the lower index win a tie. With no positions the loop is
        // skipped, leaving target 0 and index -1.
        if (i == 0 || distance < nearest) {
            nearest = distance;
            _targetPos = _childrenPos[i];
            _curCenterChildIndex = i;
        }
    }
    // The glide would fight the snap.
    if (ScrollRect* view = _scrollView.Get()) view->StopMovement();
    _isCentering = true;
}

void ScrollRectCenter::Update() {
    RectTransform* content = _content.Get();
    if (!_isCentering || !content) return;
    const float fraction = std::clamp(MoveToCenterSpeed * Time::deltaTime, 0.0f, 1.0f);
    float& axis = Dir == ScrollDir::Horizontal ? content->anchoredPosition.x : content->anchoredPosition.y;
    // Covers a share of the remaining gap each frame: at speed 10 and a 0.02 s frame the share is
    // 0.2, so a gap of 100 becomes 80, then 64. The clamp prevents overshoot on long frames.
    axis += (_targetPos - axis) * fraction;
    if (std::abs(_targetPos - axis) < SnapDistance) _isCentering = false;
}

void ScrollRectCenter::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Dir"] = Dir == ScrollDir::Horizontal ? "Horizontal" : "Vertical";
    out["MoveToCenterSpeed"] = MoveToCenterSpeed;
    out["_isCentering"] = _isCentering;
    out["_childrenPos"] = _childrenPos;
    out["_targetPos"] = _targetPos;
    out["_curCenterChildIndex"] = _curCenterChildIndex;
}
