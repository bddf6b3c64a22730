// What the services module keeps while the engine runs: the installed native side and
// advertising SDK (whose worker the engine joins before the modules below it close), the
// clipboard, the analytics events sent and the SDKs' start-up flags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSlots.h"
#include "platform/services/AdProvider.h"
#include "platform/services/Analytics.h"
#include "platform/services/Clipboard.h"
#include "platform/services/NativeSide.h"

struct AttributionSetup {
    std::string app;
    bool hasKey = false;
    bool started = false;
};

struct ServiceState {
    static ServiceState& Get() { return EngineSlots::Running(EngineSlots::services); }

    std::unique_ptr<NativeSide> nativeSide;
    std::unique_ptr<AdProvider> ads;
    std::vector<AnalyticsEvent> analytics;
    Clipboard::Backend clipboard = Clipboard::Own();
    AttributionSetup attribution;
    bool socialInitialized = false;
};
