#include "platform/services/AttributionSdk.h"

#include "platform/core/Debug.h"

namespace {
std::string configuredApp;
bool hasKey = false;
bool started = false;
}  // namespace

void AttributionSdk::Init(const std::string& devKey, const std::string& appId) {
    configuredApp = appId;
    hasKey = !devKey.empty();
}

void AttributionSdk::StartSDK() {
    started = true;
    Debug::Log("attribution SDK: started for " + configuredApp + (hasKey ? "" : " (no developer key set)"));
}

bool AttributionSdk::IsStarted() { return started; }
