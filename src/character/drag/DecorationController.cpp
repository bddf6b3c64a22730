/*
 * Instantiates decorations under one parent per category and numbers them so that later ones draw
 * higher. The index picks from two parallel lists, which must be filled in the same order before
 * the first spawn. Awake() publishes the controller both as Instance and as the current spawner.
 */
#include "character/drag/DecorationController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

void DecorationController::Awake() {
    Instance = this;
    IDecorationSpawner::Current = this;
}

void DecorationController::OnDestroy() {
    // Each pointer is cleared only while it still names this controller, so a successor's
    // registration survives.
    if (Instance == this) Instance = nullptr;
    if (IDecorationSpawner::Current == this) IDecorationSpawner::Current = nullptr;
}

void DecorationController::SpawnDecoration(int index, std::shared_ptr<Sprite> sprite) {
    const auto at = static_cast<std::size_t>(index);
    // Both lists must reach the index and the parent must still exist; otherwise nothing is
    // created.
    if (index < 0 || at >= DecorationBlueprints.size() || at >= ParentTrans.size() || !ParentTrans[at])
        throw std::out_of_range("no decoration layer for category index " + std::to_string(index));
    GameObject* decoration = Prefab::Instantiate(DecorationBlueprints[at], ParentTrans[at].Get());
    if (!decoration) throw std::runtime_error("no decoration template " + DecorationBlueprints[at]);
    decoration->transform.localPosition = {Random::Range(0.0f, 0.5f), Random::Range(0.0f, 0.5f), 0};
    auto* renderer = decoration->GetComponent<SpriteRenderer>();
    if (!renderer) throw std::runtime_error("decoration template " + DecorationBlueprints[at] + " draws no picture");
    renderer->sprite = std::move(sprite);
    // Boxes take 0 and leave the counter alone: on a new controller, goods, box, food get 1, 0, 2.
    renderer->sortingOrder = index == BoxIndex ? 0 : counter++;
}

void DecorationController::ClearDecoration() {
    for (const auto& parent : ParentTrans)
        if (parent)
            for (const auto& child : parent->childList()) GameObject::Destroy(child.get());
    counter = 0;
}

void DecorationController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["counter"] = counter;
    // Children already waiting to be destroyed are left out, so the count drops right after
    // ClearDecoration().
    int count = 0;
    for (const auto& parent : ParentTrans)
        if (parent)
            for (const auto& child : parent->childList()) count += child->IsDestroyPending() ? 0 : 1;
    out["decorationCount"] = count;
}
