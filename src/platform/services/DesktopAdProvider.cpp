/*
 * Plays the part of an advertising SDK: a load always succeeds after a delay, and showing the
 * advert opens a DesktopAdView. The view's callbacks do not reach the game directly; they are
 * posted to AdEvents, which raises them in order. Posted events share ownership of the advert's
 * state, so they stay valid after the advert is destroyed and then do nothing.
 */
#include "platform/services/DesktopAdProvider.h"

#include <atomic>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/services/DesktopAdView.h"

namespace {
// What an advert shares with the events still queued for it. The advert's destructor detaches
// it under the same lock the events are raised under, so no event runs after it has gone.
struct AdState {
    RewardedAd::Events events;
    // Atomic because the event sets it, perhaps on the SDK's thread, while the game reads it.
    std::atomic<bool> loaded{false};
    std::mutex raising;
    bool detached = false;

    template <class Event, class... Args>
    void Raise(Event RewardedAd::Events::*event, Args&&... args) {
        // Held while the handler runs, so a handler must not destroy its own advert: the
        // destructor takes this same lock, which is not recursive.
        std::lock_guard lock(raising);
        if (!detached && events.*event) (events.*event)(std::forward<Args>(args)...);
    }
};

class DesktopRewardedAd : public RewardedAd {
public:
    DesktopRewardedAd(std::shared_ptr<AdEvents> sdk, double loadSeconds, float videoSeconds)
        : sdk(std::move(sdk)), state(std::make_shared<AdState>()), loadSeconds(loadSeconds), videoSeconds(videoSeconds) {}

    ~DesktopRewardedAd() override {
        // Waits for a handler that is running now; later events find the advert detached.
        std::lock_guard lock(state->raising);
        state->detached = true;
    }

    void LoadAd(const AdRequest&) override {
        // The handlers are copied at the load, so one set afterwards counts only from the next
        // load.
        state->events = events;
        sdk->Post(
            [state = state] {
                // Set before the event is raised, so that a handler already sees IsLoaded as true.
                state->loaded = true;
                state->Raise(&Events::OnAdLoaded);
            },
            loadSeconds);
    }

    bool IsLoaded() const override { return state->loaded; }

    void Show() override {
        // Tests and clears in one step: each load can be shown once, and a second Show does
        // nothing until the next load.
        if (!state->loaded.exchange(false)) return;
        // Holds the SDK and the state but not the advert, since the view may keep these callbacks
        // longer than the advert lives.
        auto post = [sdk = sdk, state = state](auto event) { sdk->Post([state, event] { state->Raise(event); }); };
        post(&Events::OnAdOpening);
        DesktopAdView::Create(
            videoSeconds, [post] { post(&Events::OnUserEarnedReward); }, [post] { post(&Events::OnAdClosed); });
    }

private:
    std::shared_ptr<AdEvents> sdk;
    std::shared_ptr<AdState> state;
    double loadSeconds;
    float videoSeconds;
};
}  // namespace

DesktopAdProvider::DesktopAdProvider(double loadSeconds, float videoSeconds)
    : events(AdEvents::ForThisRun()), loadSeconds(loadSeconds), videoSeconds(videoSeconds) {}

DesktopAdProvider::~DesktopAdProvider() = default;

void DesktopAdProvider::Initialize(const std::string& appId) { Debug::Log("advertising started for " + appId); }

void DesktopAdProvider::SetiOSAppPauseOnBackground(bool) {}

std::unique_ptr<RewardedAd> DesktopAdProvider::CreateRewardedAd(const std::string&) {
    // All adverts of this provider share one event queue.
    return std::make_unique<DesktopRewardedAd>(events, loadSeconds, videoSeconds);
}
