#include "platform/core/Timer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

struct Timer::Entry {
    std::chrono::milliseconds interval;
    bool autoReset;
    Timer* owner;
    bool enabled = false;
    UtcTime due{};
};

namespace {

using Rep = UtcTime::duration::rep;
constexpr Rep Never = std::numeric_limits<Rep>::max();

// The one worker that raises every timer's events, and the hand-over with the frame.
class Service {
public:
    ~Service() {
        {
            std::lock_guard lock(mutex);
            quitting = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }

    void Schedule(const std::shared_ptr<Timer::Entry>& entry, UtcTime from) {
        std::lock_guard lock(mutex);
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
        entry->enabled = true;
        entry->due = from + entry->interval;
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
        UpdateEarliest();
    }

    void Cancel(const std::shared_ptr<Timer::Entry>& entry, bool forget) {
        std::unique_lock lock(mutex);
        entry->enabled = false;
        if (forget) {
            handlerDone.wait(lock, [&] { return running != entry.get(); });
            std::erase(entries, entry);
        }
        UpdateEarliest();
    }

    bool Enabled(const Timer::Entry& entry) {
        std::lock_guard lock(mutex);
        return entry.enabled;
    }

    void DeliverDue(UtcTime now) {
        if (now.time_since_epoch().count() < earliest.load(std::memory_order_acquire)) return;
        std::unique_lock lock(mutex);
        published = now;
        const unsigned long long ticket = ++requested;
        wake.notify_all();
        handlerDone.wait(lock, [&] { return completed >= ticket; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quitting || requested > completed; });
            if (quitting) return;
            const unsigned long long ticket = requested;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const std::shared_ptr<Timer::Entry> entry = entries[i];
                if (!entry->enabled || entry->due > published) continue;
                if (entry->autoReset) {
                    // A late frame raises the event once, not once per missed interval.
                    while (entry->due <= published) entry->due += entry->interval;
                } else {
                    entry->enabled = false;
                }
                running = entry.get();
                std::function<void()>& handler = entry->owner->Elapsed;
                lock.unlock();
                if (handler) handler();
                lock.lock();
                running = nullptr;
            }
            completed = ticket;
            UpdateEarliest();
            handlerDone.notify_all();
        }
    }

    void UpdateEarliest() {
        Rep first = Never;
        for (const auto& entry : entries)
            if (entry->enabled) first = std::min(first, entry->due.time_since_epoch().count());
        earliest.store(first, std::memory_order_release);
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable handlerDone;
    std::vector<std::shared_ptr<Timer::Entry>> entries;
    std::thread worker;
    bool quitting = false;
    UtcTime published{};
    unsigned long long requested = 0;
    unsigned long long completed = 0;
    const Timer::Entry* running = nullptr;
    std::atomic<Rep> earliest{Never};
};

Service& TheService() {
    static Service service;
    return service;
}

}  // namespace

Timer::Timer(std::chrono::milliseconds interval, bool autoReset)
    : entry(std::make_shared<Entry>(Entry{std::max(interval, std::chrono::milliseconds(1)), autoReset, this})) {}

Timer::~Timer() { TheService().Cancel(entry, true); }

void Timer::Start() { TheService().Schedule(entry, Clock::UtcNow()); }
void Timer::Stop() { TheService().Cancel(entry, false); }
bool Timer::Enabled() const { return TheService().Enabled(*entry); }
std::chrono::milliseconds Timer::Interval() const { return entry->interval; }

void Timer::DeliverDue(UtcTime now) { TheService().DeliverDue(now); }
