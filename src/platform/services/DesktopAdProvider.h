#pragma once

#include <memory>
#include <string>

#include "platform/services/AdEvents.h"
#include "platform/services/AdProvider.h"

// The desktop's advertising SDK. A load succeeds after a moment; a shown advert is the game's
// own full-screen "video" (DesktopAdView): a countdown that earns the reward when it ends and a
// close button. Like a phone's SDK it raises every event on a thread of its own, except in the
// browser, which has no threads: there the frame raises them (AdEvents).
class DesktopAdProvider : public AdProvider {
public:
    explicit DesktopAdProvider(double loadSeconds = 0.4, float videoSeconds = 6);
    ~DesktopAdProvider() override;

    void Initialize(const std::string& appId) override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

private:
    std::shared_ptr<AdEvents> events;
    double loadSeconds;
    float videoSeconds;
};
