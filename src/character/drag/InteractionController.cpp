/*
 * Arbitrates presses on bodies through the game screen's InteractorId: 0 means free, any other
 * value is the instance id of the component that holds. A press claims the id, reorders BodyList
 * and passes the body to the BodyController and the DeleteTrigger; drags are ignored unless this
 * component owns the id. Release and destruction both give the id back through DropHold, and LetGo
 * then undoes the press's visible effects.
 */
#include "character/drag/InteractionController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/drag/DeleteTrigger.h"
#include "data/GameScreenState.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"

namespace {
void ShowSelectedBox(GameObject& body, bool shown) {
    if (GameObject* frame = body.Find("SelectedBox")) frame->SetActive(shown);
}

// Moves the body to the end of the list; every order stays equal to its list position.
void BringToFront(std::vector<Ref<GameObject>>& bodies, GameObject& body) {
    const auto at = std::find_if(bodies.begin(), bodies.end(), [&](const Ref<GameObject>& b) { return b.Get() == &body; });
    // The end check must come first, because at + 1 is not valid on the end iterator. A body
    // already in last place needs no change.
    if (at == bodies.end() || at + 1 == bodies.end()) return;
    // With A, B, C at orders 0, 1, 2 and A pressed, B and C drop to 0 and 1. After the erase the
    // size is 2, which is both A's new order and the index it is appended at, so the size must be
    // read between the two steps.
    for (auto after = at + 1; after != bodies.end(); ++after)
        if (*after)
            if (auto* group = (*after)->GetComponent<SortingGroup>()) --group->sortingOrder;
    bodies.erase(at);
    if (auto* group = body.GetComponent<SortingGroup>()) group->sortingOrder = static_cast<int>(bodies.size());
    bodies.emplace_back(&body);
}
}

void InteractionController::Start() {
    if (GameScreenState* screen = GameScreenState::Current) {
        // Both references may stay empty: AnyColorBoxEnabled then reports false and the trash
        // tween is skipped.
        ColorBoxParent = screen->ThirContentDup;
        if (screen->DeleteTrigger) DeleteTriggerAnim = screen->DeleteTrigger->GetComponent<Tween>();
    }
}

bool InteractionController::AnyColorBoxEnabled() const {
    if (!ColorBoxParent) return false;
    const auto& boxes = ColorBoxParent->childList();
    return std::any_of(boxes.begin(), boxes.end(), [](const auto& box) { return box->activeSelf(); });
}

bool InteractionController::TakeHold() {
    GameScreenState* screen = GameScreenState::Current;
    if (!screen) return false;
    // Only a free hold is claimed. A repeated press by the present holder still succeeds, because
    // the id already matches.
    if (screen->InteractorId == 0) screen->InteractorId = GetInstanceID();
    return screen->InteractorId == GetInstanceID();
}

bool InteractionController::DropHold() {
    GameScreenState* screen = GameScreenState::Current;
    // The owner check keeps a release on a refused body from freeing another body's hold.
    if (!screen || screen->InteractorId != GetInstanceID()) return false;
    screen->InteractorId = 0;
    return true;
}

void InteractionController::OfferTrash(int pointerId, GameObject* target) {
    DeleteTrigger* trash = DeleteTrigger::Instance;
    if (!trash) return;
    // Recorded even when there is no target, since OnPointerUp compares the releasing finger with
    // it.
    trash->BodyPointerId = pointerId;
    trash->Shown = target != nullptr;
    if (!target) return;
    trash->TargetObject = target;
    if (DeleteTriggerAnim) DeleteTriggerAnim->PlayForward();
}

void InteractionController::HideTrash(bool dropping) {
    if (DeleteTrigger* trash = DeleteTrigger::Instance; trash && !dropping) trash->Shown = false;
    if (DeleteTriggerAnim) DeleteTriggerAnim->PlayBackward();
}

void InteractionController::OnPointerDown(PointerEventData& eventData) {
    if (!TakeHold() || AnyColorBoxEnabled()) return;
    GameObject& body = *gameObject();
    Locked = true;
    BodyController* controller = BodyController::Instance;
    if (controller) controller->SubscribeFingerEvent();
    ShowSelectedBox(body, true);
    // TakeHold has succeeded, so a current screen exists and needs no second null check.
    auto& bodies = GameScreenState::Current->BodyList;
    BringToFront(bodies, body);
    if (controller) controller->Body = &body;
    // With a single body the trash is not offered.
    OfferTrash(eventData.pointerId, bodies.size() >= 2 ? &body : nullptr);
}

void InteractionController::OnDrag(PointerEventData& eventData) {
    const GameScreenState* screen = GameScreenState::Current;
    const Camera* camera = Camera::main();
    if (!screen || screen->InteractorId != GetInstanceID() || !camera) return;
    // The previous finger position is rebuilt from the delta, and both points are converted before
    // subtracting, so the step is in world units rather than pixels. Adding 0 for z leaves the
    // body's depth alone.
    const Vector2 at = eventData.position, before = eventData.position - eventData.delta;
    const Vector3 delta = camera->ScreenToWorldPoint({at.x, at.y, 0}) - camera->ScreenToWorldPoint({before.x, before.y, 0});
    GameObject& object = *gameObject();
    object.SetPosition(object.position() + Vector3{delta.x, delta.y, 0});
}

void InteractionController::OnPointerUp(PointerEventData& eventData) {
    const bool held = DropHold();
    const DeleteTrigger* trash = DeleteTrigger::Instance;
    LetGo(held && trash && eventData.pointerId == trash->BodyPointerId);
}

void InteractionController::OnDestroy() {
    // The guard matters: destroying a body that is not held must not hide the trash or end the
    // finger subscription of the one that is.
    if (DropHold()) LetGo(false);
}

void InteractionController::LetGo(bool dropping) {
    Locked = false;
    if (BodyController* controller = BodyController::Instance) controller->UnsubscribeFingerEvent();
    ShowSelectedBox(*gameObject(), false);
    HideTrash(dropping);
}

void InteractionController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Locked"] = Locked;
}
