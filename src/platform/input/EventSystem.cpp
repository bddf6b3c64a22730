/*
 * Turns pointer presses, moves and releases at screen points into calls on the handler components
 * of the objects hit. PointerDown makes a PointerState in the input module's map and notes there
 * who may get the click and the drag; PointerMove updates it, and PointerUp takes it out and
 * settles up, click and end of drag. Moves and releases of an id without such a state do nothing.
 * Handlers can destroy objects, so targets are held as Ref and tested before use.
 */
#include "platform/input/EventSystem.h"
#include "platform/ui/Selection.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/core/World.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace {
InputState& St() { return InputState::Get(); }

// The receivers of H on the nearest object from `start` up that has any; that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    for (GameObject* at = start; at; at = at->parent()) {
        // Collected before the first call, because a receiver may change the object's components
        // while they would still be iterated.
        std::vector<H*> receivers;
        for (auto& component : at->components())
            if (auto* receiver = dynamic_cast<H*>(component.get()); receiver && component->isActiveAndEnabled())
                receivers.push_back(receiver);
        if (receivers.empty()) continue;
        // A receiver may destroy the object; the Ref then yields null instead of a dangling
        // pointer.
        const Ref<GameObject> alive(at);
        for (H* receiver : receivers) call(*receiver);
        return alive.Get();
    }
    return nullptr;
}

// Climbs like ExecuteHierarchy but calls nothing, so it tells in advance which object would
// receive H. A null start gives null.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* at = start; at; at = at->parent())
        for (auto& component : at->components())
            if (dynamic_cast<H*>(component.get()) && component->isActiveAndEnabled()) return at;
    return nullptr;
}

std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* at = object; at; at = at->parent()) chain.push_back(at);
    return chain;
}

template <class H, class F>
void ExecuteOn(GameObject* object, F&& call) {
    std::vector<H*> receivers;
    for (auto& component : object->components())
        if (auto* receiver = dynamic_cast<H*>(component.get()); receiver && component->isActiveAndEnabled())
            receivers.push_back(receiver);
    for (H* receiver : receivers) call(*receiver);
}

// Exits the objects the pointer left and enters the ones it reached, parents included.
void Hover(PointerState& pointer, GameObject* now) {
    GameObject* before = pointer.hovered.Get();
    if (before == now) return;
    // Objects in both chains hear nothing. Moving from child B to its sibling C under A compares
    // {B, A} with {C, A}: B exits, C enters, A stays entered.
    const auto oldChain = Chain(before), newChain = Chain(now);
    pointer.hovered = now;
    // Held as Ref because an early handler may destroy an object later in either list.
    std::vector<Ref<GameObject>> leaving, entering;
    for (GameObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) == newChain.end()) leaving.emplace_back(o);
    for (GameObject* o : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end()) entering.emplace_back(o);
    for (auto& o : leaving)
        if (o) ExecuteOn<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.data); });
    for (auto& o : entering)
        if (o) ExecuteOn<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.data); });
}

GameObject* FirstHit(Vector2 screen) {
    const auto hits = EventSystem::RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void WorldHits(Vector2 screen, std::vector<GameObject*>& out) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    std::vector<std::pair<int, GameObject*>> hits;
    std::unordered_map<const SpriteRenderer*, int> drawIndex;
    const auto order = SortingGroup::DrawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) drawIndex[order[i]] = static_cast<int>(i);
    for (GameObject* object : World::Instance().AllObjects()) {
        if (!object->activeInHierarchy()) continue;
        auto* collider = object->GetComponent<BoxCollider2D>();
        if (!collider || !collider->enabled() || !collider->OverlapPoint(world)) continue;
        // Stays -1 when none of the sprites found is in the draw order, which sorts the object
        // behind those with a drawn sprite.
        int front = -1;
        for (SpriteRenderer* renderer : object->GetComponentsInChildren<SpriteRenderer>())
            if (auto found = drawIndex.find(renderer); found != drawIndex.end()) front = std::max(front, found->second);
        hits.emplace_back(front, object);
    }
    // The sprite drawn last is in front: fronts 4, -1, 7 come out as 7, 4, -1. Equal fronts keep
    // the order of AllObjects.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& hit : hits) out.push_back(hit.second);
}
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    // Layout comes first so that the graphics are tested where they now belong.
    Canvas::LayoutAll();
    std::vector<GameObject*> hits;
    for (Graphic* graphic : Canvas::RaycastAll(screen, false)) hits.push_back(graphic->gameObject());
    WorldHits(screen, hits);
    for (Graphic* graphic : Canvas::RaycastAll(screen, true)) hits.push_back(graphic->gameObject());
    return hits;
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    InputState& st = St();
    if (st.pointers.count(pointerId)) PointerUp(pointerId, screen);  // a lost release
    PointerState& pointer = st.pointers[pointerId];
    pointer.data = {};
    pointer.data.pointerId = pointerId;
    pointer.data.position = pointer.data.pressPosition = screen;
    GameObject* hit = FirstHit(screen);
    Hover(pointer, hit);

    // The selection survives when the hit's nearest deselect handler is the selected object
    // itself, as when a child of a selected field is pressed. Otherwise it is cleared before
    // OnDeselect runs.
    if (GameObject* selected = Selection::current(); selected && FindHandler<IDeselectHandler>(hit) != selected) {
        Selection::Set(nullptr);
        ExecuteOn<IDeselectHandler>(selected, [](IDeselectHandler& h) { h.OnDeselect(); });
    }
    // Both are looked up before the down handlers run, since those may alter the hierarchy.
    const Ref<GameObject> click = FindHandler<IPointerClickHandler>(hit);
    const Ref<GameObject> drag = FindHandler<IDragHandler>(hit);
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
    // Reset empties the map, and `pointer` refers into it, so it must not be touched once its
    // entry is gone.
    if (!st.pointers.count(pointerId)) return;  // a receiver reset the event system
    pointer.press = pressed ? pressed : click.Get();
    pointer.clickTarget = click;
    pointer.dragTarget = drag;
    pointer.data.pointerPress = pointer.press;
    pointer.eligibleForClick = true;
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    auto found = St().pointers.find(pointerId);
    if (found == St().pointers.end()) return;
    PointerState& pointer = found->second;
    // Needs the previous position, so it comes before the overwrite.
    pointer.data.delta = screen - pointer.data.position;
    pointer.data.position = screen;
    Hover(pointer, FirstHit(screen));
    GameObject* drag = pointer.dragTarget.Get();
    if (!drag) return;
    // Measured from the press, not from the last move. After a press at (100, 100), a move to
    // (106, 106) is about 8.5 pixels and starts nothing; (108, 106) is exactly 10 and starts the
    // drag.
    if (!pointer.data.dragging && (screen - pointer.data.pressPosition).Length() >= DragThreshold) {
        pointer.data.dragging = true;
        // Final for this press: coming back to the start does not restore the click.
        pointer.eligibleForClick = false;
        ExecuteHierarchy<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer.data); });
    }
    // Tested again because OnBeginDrag may have destroyed the target. The move that begins a drag
    // also delivers its first OnDrag.
    if (pointer.data.dragging && pointer.dragTarget)
        ExecuteOn<IDragHandler>(pointer.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(pointer.data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    auto found = St().pointers.find(pointerId);
    if (found == St().pointers.end()) return;
    // Moved out and erased before any handler runs, so IsPointerDown already answers false and a
    // Reset from a handler cannot destroy the state in use here.
    PointerState pointer = std::move(found->second);
    St().pointers.erase(found);
    pointer.data.delta = screen - pointer.data.position;
    pointer.data.position = screen;
    GameObject* hit = FirstHit(screen);
    if (GameObject* pressed = pointer.press.Get())
        ExecuteHierarchy<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer.data); });
    // Compares click handlers, not the objects hit, so pressing one child of a button and
    // releasing over another still clicks.
    if (pointer.eligibleForClick && pointer.clickTarget && FindHandler<IPointerClickHandler>(hit) == pointer.clickTarget.Get())
        ExecuteOn<IPointerClickHandler>(pointer.clickTarget.Get(),
                                        [&](IPointerClickHandler& h) { h.OnPointerClick(pointer.data); });
    if (pointer.data.dragging && pointer.dragTarget)
        ExecuteHierarchy<IEndDragHandler>(pointer.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer.data); });
    // Cleared only now, so the up, click and end-drag handlers can still see that a drag was going
    // on.
    pointer.data.dragging = false;
    Hover(pointer, nullptr);
}

void EventSystem::Reset() {
    // Drops the pointers without calling their up, end-drag or exit handlers.
    St().pointers.clear();
    Selection::Set(nullptr);
}

bool EventSystem::IsPointerDown(int pointerId) { return St().pointers.count(pointerId) > 0; }

std::vector<int> EventSystem::pointersDown() {
    std::vector<int> ids;
    for (auto& [id, pointer] : St().pointers) ids.push_back(id);
    return ids;
}
