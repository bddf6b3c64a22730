/*
 * Records in ServiceState what the attribution SDK was given and whether it was started. Init
 * should come before StartSDK, whose log line names the app id.
 */
#include "platform/services/AttributionSdk.h"

#include "platform/core/Debug.h"
#include "platform/services/ServiceState.h"

namespace {
AttributionSetup& Setup() { return ServiceState::Get().attribution; }
}  // namespace

void AttributionSdk::Init(const std::string& devKey, const std::string& appId) {
    Setup().app = appId;
    // Only whether there is a key is kept, so the log cannot show the key itself.
    Setup().hasKey = !devKey.empty();
}

void AttributionSdk::StartSDK() {
    Setup().started = true;
    Debug::Log("attribution SDK: started for " + Setup().app + (Setup().hasKey ? "" : " (no developer key set)"));
}

bool AttributionSdk::IsStarted() { return Setup().started; }
