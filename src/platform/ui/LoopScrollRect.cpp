/*
 * Keeps cells for the visible index range and recycles the rest through a pool. Each update moves
 * the content, by a glide or by the base scroll view, and then UpdateCells releases the cells
 * outside the range and binds the missing ones. Offsets are distances from the list's start on
 * either axis, and cells sit at multiples of a fixed stride. An ordinary update leaves cells still
 * in range unbound to new data, so changed items need a refill.
 */
#include "platform/ui/LoopScrollRect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"

void LoopScrollRect::Awake() {
    ScrollRect::Awake();
    if (RectTransform* c = content.Get()) {
        // Offset and the cell placement count from the content's top-left corner, so its anchors
        // and pivot are fixed there.
        c->anchorMin = c->anchorMax = c->pivot = {0, 1};
        c->anchoredPosition = {};
    }
}

std::map<int, GameObject*> LoopScrollRect::cells() const {
    std::map<int, GameObject*> out;
    for (auto& [index, cell] : live)
        if (cell) out[index] = cell.Get();
    return out;
}

GameObject* LoopScrollRect::TakeCell() {
    while (!pool.empty()) {
        Ref<GameObject> cell = pool.back();
        pool.pop_back();
        // Pooled cells that are gone or about to be destroyed are dropped, and the search goes on
        // with the next.
        if (cell && !cell->IsDestroyPending()) {
            cell->SetActive(true);
            return cell.Get();
        }
    }
    if (!content) return nullptr;
    if (!Prefab::Exists(prefabSource)) {
        Debug::LogError("recycling list " + gameObject()->name + ": no cell template \"" + prefabSource + "\"");
        return nullptr;
    }
    GameObject* cell = Prefab::Instantiate(prefabSource, content->gameObject());
    // The first cell made fixes the length used for all the others; a length already known is
    // kept.
    if (auto* rt = cell ? cell->GetComponent<RectTransform>() : nullptr; rt && cellLength <= 0)
        cellLength = horizontal ? rt->sizeDelta.x : rt->sizeDelta.y;
    return cell;
}

float LoopScrollRect::Stride() {
    if (cellLength <= 0 && totalCount > 0) {
        // The first cell made tells the cells' size.
        if (GameObject* probe = TakeCell()) {
            // The probe waits hidden in the pool, where the next TakeCell finds it.
            probe->SetActive(false);
            pool.emplace_back(probe);
        }
    }
    // At least 1, because UpdateCells divides by it.
    return std::max(1.0f, cellLength + spacing);
}

float LoopScrollRect::ViewLength() const {
    const RectTransform* view = View();
    return view ? (horizontal ? view->size().x : view->size().y) : 0;
}

// No gap follows the last cell: 10 cells of 90 with spacing 10 are 990 long, so a view of 300
// scrolls up to 690.
float LoopScrollRect::MaxOffset() { return std::max(0.0f, totalCount * Stride() - spacing - ViewLength()); }

float LoopScrollRect::Offset() const {
    const Vector2 at = contentPosition();
    // Scrolling forward moves the content left or up, so x is negated and y is not.
    return horizontal ? -at.x : at.y;
}

// The content spans every cell, so clamping and the end position know the list's length.
void LoopScrollRect::FitContent() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float length = std::max(0.0f, totalCount * Stride() - spacing);
    const Vector2 size = c->size();
    c->SetSize(horizontal ? Vector2{length, size.y} : Vector2{size.x, length});
}

void LoopScrollRect::SetOffset(float offset) {
    FitContent();
    offset = std::clamp(offset, 0.0f, MaxOffset());
    const Vector2 at = contentPosition();
    SetContentPosition(horizontal ? Vector2{-offset, at.y} : Vector2{at.x, offset});
}

void LoopScrollRect::UpdateCells(bool rebindAll) {
    RectTransform* c = content.Get();
    if (!c) return;
    FitContent();
    const float stride = Stride();
    // For an empty list last stays below first, so the live cells are all released and none is
    // made.
    int first = 0, last = -1;
    if (totalCount > 0) {
        // Cell i covers [i * stride, i * stride + cellLength); it shows when that meets the view.
        first = std::clamp(static_cast<int>(std::floor((Offset() - cellLength) / stride)) + 1, 0, totalCount - 1);
        // With cells of 90, a stride of 100, offset 250 and a view of 300, first is floor(1.6) + 1
        // = 2 and last is ceil(5.5) - 1 = 5.
        last = std::clamp(static_cast<int>(std::ceil((Offset() + ViewLength()) / stride)) - 1, first, totalCount - 1);
    }
    // Releasing comes before taking, so a cell that has just left the view can serve an index that
    // has just entered it.
    for (auto it = live.begin(); it != live.end();) {
        if (rebindAll || it->first < first || it->first > last || !it->second) {
            if (it->second) {
                it->second->SetActive(false);
                pool.push_back(it->second);
            }
            it = live.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index <= last; ++index) {
        if (live.count(index)) continue;
        GameObject* cell = TakeCell();
        // The remaining indexes stay missing from the live cells, and the next update tries them
        // again.
        if (!cell) return;
        live[index] = cell;
        if (auto* rt = cell->GetComponent<RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0, 1};
            const float along = index * stride;
            const Vector2 size = rt->sizeDelta;
            // The pivot shift puts the cell's leading edge at index * stride; y is negative
            // because the content extends downward from its top.
            rt->anchoredPosition = horizontal ? Vector2{along + rt->pivot.x * size.x, -(1 - rt->pivot.y) * size.y}
                                              : Vector2{rt->pivot.x * size.x, -(along + (1 - rt->pivot.y) * size.y)};
        }
        for (auto& component : cell->components())
            if (auto* bound = dynamic_cast<ILoopScrollCell*>(component.get()))
                SafeCall("ScrollCellIndex", [&] { bound->ScrollCellIndex(index); });
    }
}

void LoopScrollRect::RefillCells(int offset) {
    // An unfinished glide or leftover movement would carry the list away from the requested cell.
    scrollTarget.reset();
    StopMovement();
    const float stride = Stride();
    SetOffset(std::clamp(offset, 0, std::max(0, totalCount - 1)) * stride);
    UpdateCells(true);
}

void LoopScrollRect::RefillCellsFromEnd() {
    scrollTarget.reset();
    StopMovement();
    SetOffset(MaxOffset());
    UpdateCells(true);
}

void LoopScrollRect::ScrollToCell(int index, float speed) {
    if (totalCount <= 0) return;
    StopMovement();
    // Capped at the largest offset, so a cell near the end comes into view without reaching the
    // view's start.
    scrollTarget = std::clamp(std::clamp(index, 0, totalCount - 1) * Stride(), 0.0f, MaxOffset());
    scrollSpeed = std::max(speed, 1.0f);
}

void LoopScrollRect::Update() {
    // A drag only pauses the glide: the target is kept, and the glide goes on from the new offset
    // after release.
    if (scrollTarget && !isDragging()) {
        const float now = Offset(), step = scrollSpeed * Time::deltaTime;
        // The final step takes the target's exact value, which lets the equality test below end
        // the glide. With 25 left and steps of 10 it moves 10, 10, then 5.
        const float next =
            std::fabs(*scrollTarget - now) <= step ? *scrollTarget : now + std::copysign(step, *scrollTarget - now);
        SetOffset(next);
        if (next == *scrollTarget) scrollTarget.reset();
    } else {
        ScrollRect::Update();
    }
    // Runs after the movement, so the cells match the offset reached in this update.
    UpdateCells(false);
}

void LoopScrollRect::Describe(nlohmann::json& out) const {
    ScrollRect::Describe(out);
    out["totalCount"] = totalCount;
    nlohmann::json shown = nlohmann::json::array();
    for (auto& [index, cell] : live)
        if (cell) shown.push_back(index);
    out["cellsInView"] = std::move(shown);
}
