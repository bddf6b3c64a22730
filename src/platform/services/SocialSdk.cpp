/*
 * Keeps the social SDK's started flag in ServiceState and logs its start and each activation.
 */
#include "platform/services/SocialSdk.h"

#include "platform/core/Debug.h"
#include "platform/services/ServiceState.h"

namespace {
bool& Initialized() { return ServiceState::Get().socialInitialized; }
}

bool SocialSdk::IsInitialized() { return Initialized(); }

void SocialSdk::Init(const std::string& appId, std::function<void()> onInitComplete) {
    Debug::Log("social SDK: initialised" + (appId.empty() ? std::string(" without an app id") : " for app " + appId));
    // The flag is set before the callback, which runs inside Init and already sees IsInitialized
    // as true.
    Initialized() = true;
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { Debug::Log("social SDK: app activated"); }
