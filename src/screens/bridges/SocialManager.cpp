/*
 * Starts the SDK once and reports an activation, at once if it is already running or else when
 * Init calls back.
 */
#include "screens/bridges/SocialManager.h"

#include <nlohmann/json.hpp>

#include "NativeSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/SocialSdk.h"

void SocialManager::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    // The callback writes through this, so the component must still exist when it runs.
    SocialSdk::Init(NativeSettings::SocialAppId, [this] {
        socialInitialized = true;
        SocialSdk::ActivateApp();
        Debug::Log("FaceBook Initialized Complete!!");
    });
}

void SocialManager::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["socialInitialized"] = socialInitialized;
}
