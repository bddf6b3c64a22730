/*
 * Turns lookups that can fail into references or exceptions, so the dressing code needs no null
 * checks of its own. Scene objects that are absent raise logic_error, bad slots or props raise
 * runtime_error, and DecoratorOf alone reports absence as null.
 */
#include "character/models/ModelSupport.h"

#include <stdexcept>
#include <string>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "data/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace ModelSupport {
BodyController& Controller() {
    if (!BodyController::Instance) throw std::logic_error("no BodyController in the scene");
    return *BodyController::Instance;
}

DataManager& Data() {
    if (!DataManager::Instance) throw std::logic_error("no DataManager in the scene");
    return *DataManager::Instance;
}

GameObject& SlotOf(GameObject& body, std::string_view path) {
    GameObject* slot = body.Find(path);
    if (!slot) throw std::runtime_error("no slot \"" + std::string(path) + "\" below " + body.name);
    return *slot;
}

GameObject& CategorySlot(GameObject& body, const NullableString& path) {
    if (!path) throw std::runtime_error("a prop without a slot path on " + body.name);
    return SlotOf(body, std::string_view(*path));
}

SpriteRenderer& RendererOf(GameObject& object) {
    auto* renderer = object.GetComponent<SpriteRenderer>();
    if (!renderer) throw std::runtime_error("slot layer " + object.name + " has no sprite renderer");
    return *renderer;
}

// Looks at the slot's own renderer, not at layers below it. A slot without a renderer throws
// instead of counting as bare.
bool ShowsSprite(GameObject& slot) { return RendererOf(slot).sprite != nullptr; }

// Accepts null so that the controller's current body can be passed when there is none.
BodyDecorator* DecoratorOf(GameObject* body) { return body ? body->GetComponent<BodyDecorator>() : nullptr; }
}
