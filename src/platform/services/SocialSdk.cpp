#include "platform/services/SocialSdk.h"

#include "platform/core/Debug.h"

namespace {
bool initialized = false;
}

bool SocialSdk::IsInitialized() { return initialized; }

void SocialSdk::Init(const std::string& appId, std::function<void()> onInitComplete) {
    Debug::Log("social SDK: initialised" + (appId.empty() ? std::string(" without an app id") : " for app " + appId));
    initialized = true;
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { Debug::Log("social SDK: app activated"); }
