/*
 * Keeps the one installed native side in ServiceState and hands it to callers whose contract
 * matches the platform.
 */
#include "platform/services/NativeSide.h"

#include <utility>

#include "platform/services/ServiceState.h"

namespace {
std::unique_ptr<NativeSide>& InstalledSide() { return ServiceState::Get().nativeSide; }
}  // namespace

// Destroys the side installed before, so a pointer got from Installed, Android or Ios must not be
// kept across this call.
void NativeSide::Install(std::unique_ptr<NativeSide> side) { InstalledSide() = std::move(side); }

NativeSide* NativeSide::Installed() { return InstalledSide().get(); }

NativeSide::Contract NativeSide::ContractOf(RuntimePlatform platform) {
    return platform == RuntimePlatform::IPhonePlayer ? Contract::Ios : Contract::Android;
}

NativeSide* NativeSide::Android() { return ContractOf(Application::platform()) == Contract::Android ? Installed() : nullptr; }

NativeSide* NativeSide::Ios() { return ContractOf(Application::platform()) == Contract::Ios ? Installed() : nullptr; }
