/*
 * Treats a pointer leaving the trash area as a possible drop. BodyPointerId, TargetObject and
 * Shown together hold the current offer; OnPointerExit() acts on it only if the finger matches,
 * the offer stands and the target is no longer Locked.
 */
#include "character/drag/DeleteTrigger.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/drag/InteractionController.h"
#include "data/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"

namespace {
constexpr float EnlargedScale = 1.2f;
}

void DeleteTrigger::Awake() { Instance = this; }

void DeleteTrigger::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DeleteTrigger::Start() { trashImage = gameObject()->Find("TrashImage"); }

void DeleteTrigger::Update() {
    // Withdraws the offer once its finger is up, so a later exit event cannot delete the old
    // target.
    if (Shown && !EventSystem::IsPointerDown(BodyPointerId)) Shown = false;
}

void DeleteTrigger::OnPointerEnter(PointerEventData& eventData) {
    if (eventData.pointerId == BodyPointerId && trashImage)
        trashImage->transform.localScale = {EnlargedScale, EnlargedScale, EnlargedScale};
}

void DeleteTrigger::OnPointerExit(PointerEventData& eventData) {
    if (eventData.pointerId != BodyPointerId) return;
    // Done before the other tests, so the icon shrinks back even when nothing is deleted.
    if (trashImage) trashImage->transform.localScale = {1, 1, 1};
    GameObject* target = TargetObject.Get();
    if (!target || !Shown) return;
    // Still held: the finger only left the area.
    if (auto* held = target->GetComponent<InteractionController>(); held && held->Locked) return;
    // Ends the offer before deleting, so a second exit event does nothing.
    Shown = false;
    // The name alone decides: without "Body" in it the target is destroyed here, otherwise it goes
    // through BodyController. A decoration's name must therefore not contain "Body".
    if (target->name.find("Body") == std::string::npos) {
        GameObject::Destroy(target);
        return;
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayAudioEffect("effect_delete");
    if (BodyController::Instance) BodyController::Instance->RemoveBody(target);
}

void DeleteTrigger::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["BodyPointerId"] = BodyPointerId;
    out["TargetObject"] = TargetObject ? TargetObject->name : "";
    out["Shown"] = Shown;
}
