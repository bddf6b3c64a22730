#pragma once

#include <functional>
#include <string>

#include "platform/services/AdRequest.h"

// One rewarded-video advert of the advertising SDK: loaded once, shown once. Its events may
// arrive on a thread of the SDK's, never while its owner destroys it: once the destructor
// has returned, no event of this advert runs.
class RewardedAd {
public:
    struct Events {
        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdOpening;
        std::function<void()> OnUserEarnedReward;
        std::function<void()> OnAdClosed;
    };

    virtual ~RewardedAd() = default;

    // Subscribed before the load; the SDK calls them from its own thread.
    Events events;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Plays a loaded video full-screen; does nothing when none is loaded.
    virtual void Show() = 0;
};
