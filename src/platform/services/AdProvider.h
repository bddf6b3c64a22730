#pragma once

#include <memory>
#include <string>

#include "platform/services/RewardedAd.h"

// The advertising SDK as the game uses it: initialised once with the application id, then one
// rewarded-video advert per load.
class AdProvider {
public:
    virtual ~AdProvider() = default;

    // The SDK this run talks to (null until one is installed).
    static void Install(std::unique_ptr<AdProvider> provider);
    static AdProvider* Installed();
    // Headless runs get the scripted provider the driver plays; a window gets the desktop "video".
    static void InstallForThisRun(bool headless);

    virtual void Initialize(const std::string& appId) = 0;
    // iOS only: the app pauses while a full-screen advert covers it.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};
