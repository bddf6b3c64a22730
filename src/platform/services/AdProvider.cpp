/*
 * Keeps the one advertising provider of the run in ServiceState and chooses which kind to install.
 */
#include "platform/services/AdProvider.h"

#include <utility>

#include "platform/services/DesktopAdProvider.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/services/ServiceState.h"

namespace {
std::unique_ptr<AdProvider>& InstalledProvider() { return ServiceState::Get().ads; }
}  // namespace

// The provider installed before is destroyed here, so a pointer got from Installed must not be
// kept across an install.
void AdProvider::Install(std::unique_ptr<AdProvider> provider) { InstalledProvider() = std::move(provider); }

AdProvider* AdProvider::Installed() { return InstalledProvider().get(); }

void AdProvider::InstallForThisRun(bool headless) {
    if (headless) Install(std::make_unique<ScriptedAdProvider>());
    else Install(std::make_unique<DesktopAdProvider>());
}
