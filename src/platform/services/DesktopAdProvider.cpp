#include "platform/services/DesktopAdProvider.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/services/DesktopAdView.h"

using Clock = std::chrono::steady_clock;

// The SDK's own thread: runs posted events in order, each no earlier than its due time.
class DesktopAdProvider::EventThread {
public:
    EventThread() : worker([this] { Run(); }) {}
    ~EventThread() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
    }

    void Post(std::function<void()> event, double delaySeconds = 0) {
        const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
        {
            std::lock_guard lock(mutex);
            // Due times only grow with the delay, so keep the queue sorted by inserting from the back.
            auto at = queue.end();
            while (at != queue.begin() && std::prev(at)->due > due) --at;
            queue.insert(at, {due, std::move(event)});
        }
        wake.notify_all();
    }

private:
    struct Pending {
        Clock::time_point due;
        std::function<void()> event;
    };

    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (queue.empty()) {
                wake.wait(lock);
            } else if (Clock::now() < queue.front().due) {
                wake.wait_until(lock, queue.front().due);
            } else {
                auto event = std::move(queue.front().event);
                queue.pop_front();
                lock.unlock();
                event();
                lock.lock();
            }
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Pending> queue;
    bool stopping = false;
    std::thread worker;  // last, so it starts after the fields it reads
};

namespace {
// What an advert shares with the events still queued for it. The advert's destructor detaches
// it under the same lock the events are raised under, so no event runs after it has gone.
struct AdState {
    RewardedAd::Events events;
    std::atomic<bool> loaded{false};
    std::mutex raising;
    bool detached = false;

    template <class Event, class... Args>
    void Raise(Event RewardedAd::Events::*event, Args&&... args) {
        std::lock_guard lock(raising);
        if (!detached && events.*event) (events.*event)(std::forward<Args>(args)...);
    }
};

class DesktopRewardedAd : public RewardedAd {
public:
    DesktopRewardedAd(std::shared_ptr<DesktopAdProvider::EventThread> thread, double loadSeconds, float videoSeconds)
        : thread(std::move(thread)), state(std::make_shared<AdState>()), loadSeconds(loadSeconds), videoSeconds(videoSeconds) {}

    ~DesktopRewardedAd() override {
        std::lock_guard lock(state->raising);
        state->detached = true;
    }

    void LoadAd(const AdRequest&) override {
        state->events = events;
        thread->Post(
            [state = state] {
                state->loaded = true;
                state->Raise(&Events::OnAdLoaded);
            },
            loadSeconds);
    }

    bool IsLoaded() const override { return state->loaded; }

    void Show() override {
        if (!state->loaded.exchange(false)) return;
        auto post = [thread = thread, state = state](auto event) { thread->Post([state, event] { state->Raise(event); }); };
        post(&Events::OnAdOpening);
        DesktopAdView::Create(
            videoSeconds, [post] { post(&Events::OnUserEarnedReward); }, [post] { post(&Events::OnAdClosed); });
    }

private:
    std::shared_ptr<DesktopAdProvider::EventThread> thread;
    std::shared_ptr<AdState> state;
    double loadSeconds;
    float videoSeconds;
};
}  // namespace

DesktopAdProvider::DesktopAdProvider(double loadSeconds, float videoSeconds)
    : events(std::make_shared<EventThread>()), loadSeconds(loadSeconds), videoSeconds(videoSeconds) {}

DesktopAdProvider::~DesktopAdProvider() = default;

void DesktopAdProvider::Initialize(const std::string& appId) { Debug::Log("advertising started for " + appId); }

void DesktopAdProvider::SetiOSAppPauseOnBackground(bool) {}

std::unique_ptr<RewardedAd> DesktopAdProvider::CreateRewardedAd(const std::string&) {
    return std::make_unique<DesktopRewardedAd>(events, loadSeconds, videoSeconds);
}
