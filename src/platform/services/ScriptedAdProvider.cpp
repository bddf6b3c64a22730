/*
 * Plays a rewarded advert step by step on command. CreateRewardedAd gives the caller ownership of
 * an Ad and keeps only a raw pointer to it in newest. LoadOk, LoadFail, Earn and Close check that
 * advert's state, update it and then raise the matching event, so a handler already sees the new
 * state. Each Ad refers back to its provider, which must therefore outlive it.
 */
#include "platform/services/ScriptedAdProvider.h"

#include <exception>
#include <stdexcept>
#include <thread>

namespace {
// Runs the event on another thread and waits for it; what it throws comes out here.
void RaiseOnOtherThread(const std::function<void()>& event) {
    if (!event) return;
    // An exception that leaves a thread's function ends the program, so it is carried over in this
    // pointer. The join below makes it readable without a lock and keeps the captured references
    // valid.
    std::exception_ptr error;
    std::thread raiser([&] {
        try {
            event();
        } catch (...) {
            error = std::current_exception();
        }
    });
    raiser.join();
    if (error) std::rethrow_exception(error);
}
}  // namespace

class ScriptedAdProvider::Ad : public RewardedAd {
public:
    Ad(ScriptedAdProvider& provider) : provider(provider) {}
    ~Ad() override {
        // Only the newest advert clears the pointer. If A was followed by B, destroying A must
        // leave newest at B.
        if (provider.newest == this) provider.newest = nullptr;
    }

    void LoadAd(const AdRequest& request) override {
        provider.requests.push_back(request);
        state = AdState::Loading;
    }
    bool IsLoaded() const override { return state == AdState::Loaded; }
    void Show() override {
        if (state != AdState::Loaded) return;
        state = AdState::Showing;
        RaiseOnOtherThread(events.OnAdOpening);
    }

    ScriptedAdProvider& provider;
    AdState state = AdState::None;
    bool earned = false;  // one reward per showing
};

ScriptedAdProvider::ScriptedAdProvider() = default;
ScriptedAdProvider::~ScriptedAdProvider() = default;

void ScriptedAdProvider::Initialize(const std::string& id) { appId = id; }

void ScriptedAdProvider::SetiOSAppPauseOnBackground(bool) {}

std::unique_ptr<RewardedAd> ScriptedAdProvider::CreateRewardedAd(const std::string&) {
    auto ad = std::make_unique<Ad>(*this);
    newest = ad.get();
    return ad;
}

ScriptedAdProvider::Ad& ScriptedAdProvider::Newest(AdState expected, const char* event) const {
    // With no advert alive the message reports "none". The throw comes before the callers change
    // anything, so a refused command leaves the advert as it was.
    if (!newest || newest->state != expected)
        throw std::logic_error(std::string(event) + ": the newest advert is " + ToString(newest ? newest->state : AdState::None) +
                               ", not " + ToString(expected));
    return *newest;
}

void ScriptedAdProvider::LoadOk() {
    Ad& ad = Newest(AdState::Loading, "load-ok");
    ad.state = AdState::Loaded;
    RaiseOnOtherThread(ad.events.OnAdLoaded);
}

void ScriptedAdProvider::LoadFail(const std::string& message) {
    Ad& ad = Newest(AdState::Loading, "load-fail");
    ad.state = AdState::Failed;
    // The check is needed here: the lambda that carries the message is never empty itself, so
    // RaiseOnOtherThread could not notice a missing subscriber.
    if (ad.events.OnAdFailedToLoad) RaiseOnOtherThread([&] { ad.events.OnAdFailedToLoad(message); });
}

void ScriptedAdProvider::Earn() {
    Ad& ad = Newest(AdState::Showing, "earn");
    // The state stays Showing after the reward so that Close can follow; this flag is what stops a
    // second payment.
    if (ad.earned) throw std::logic_error("earn: this video has paid its reward already");
    ad.earned = true;
    RaiseOnOtherThread(ad.events.OnUserEarnedReward);
}

void ScriptedAdProvider::Close() {
    Ad& ad = Newest(AdState::Showing, "close");
    ad.state = AdState::Closed;
    // The subscriber may replace (and so destroy) this advert from its closed event.
    const auto closed = ad.events.OnAdClosed;
    RaiseOnOtherThread(closed);
}

ScriptedAdProvider::Status ScriptedAdProvider::Describe() const {
    Status status;
    status.appId = appId;
    status.loads = static_cast<int>(requests.size());
    status.state = newest ? newest->state : AdState::None;
    // back() is undefined on an empty list, so before the first load the extras stay empty.
    if (!requests.empty()) status.lastExtras = requests.back().Extras();
    return status;
}

const char* ToString(ScriptedAdProvider::AdState state) {
    switch (state) {
        case ScriptedAdProvider::AdState::None: return "none";
        case ScriptedAdProvider::AdState::Loading: return "loading";
        case ScriptedAdProvider::AdState::Loaded: return "loaded";
        case ScriptedAdProvider::AdState::Failed: return "failed";
        case ScriptedAdProvider::AdState::Showing: return "showing";
        case ScriptedAdProvider::AdState::Closed: return "closed";
    }
    return "unknown";
}
