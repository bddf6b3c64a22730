/*
 * Finds popup template paths and icon bundles on first request and answers later requests from the
 * kept member. The public getters only pair a member with its path; Template and Bundle do the
 * work.
 */
#include "data/ResourcesManager.h"

#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"

std::optional<std::string> ResourcesManager::PaymentConfirmPopupBoxBlueprint() {
    return Template(paymentConfirmPopup, "Prefabs/PaymentConfirmPopupBox");
}

std::optional<std::string> ResourcesManager::InsufficientHintPopupBoxBlueprint() {
    return Template(insufficientHintPopup, "Prefabs/InsufficientHintPopupBox");
}

std::optional<std::string> ResourcesManager::AdPopupBoxBlueprint() { return Template(adPopup, "Prefabs/AdPopupBox"); }

std::shared_ptr<SpriteAtlas> ResourcesManager::IconAB() { return Bundle(iconAB, "Icons"); }

std::shared_ptr<SpriteAtlas> ResourcesManager::PropAB() { return Bundle(propAB, "Props"); }

std::optional<std::string> ResourcesManager::Template(std::optional<std::string>& kept, const char* path) {
    // Only a registered path is kept, so a miss is logged and looked up again on the next call.
    if (!kept && Prefab::Exists(path)) kept = path;
    if (!kept) Debug::LogError(std::string("no popup template at \"") + path + "\"");
    return kept;
}

std::shared_ptr<SpriteAtlas> ResourcesManager::Bundle(std::shared_ptr<SpriteAtlas>& kept, const char* name) {
    // Through the resource root like every resource, so a link there cannot lead outside it.
    if (!kept) kept = SpriteAtlas::Load(std::string("StreamingAssets/") + name, "");
    return kept;
}
