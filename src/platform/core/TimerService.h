// What raises the events of the started Timers. Once per frame the world hands it the current
// time (`DeliverDue`), and every timer due by then has raised its Elapsed event before the frame
// goes on. ThreadedTimerService raises them on a worker thread, as a phone's system timers do;
// FrameTimerService raises them in the frame itself, for the browser build, which has no
// threads. Either way a handler only sets flags that a main-thread update reads and clears.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Clock.h"

class TimerService {
public:
    struct Entry {
        std::chrono::milliseconds interval;
        bool autoReset;
        const std::function<void()>* handler;  // the timer's Elapsed
        bool enabled = false;
        UtcTime due{};
    };

    virtual ~TimerService() = default;

    // Counts the entry's interval from `from`.
    void Schedule(const std::shared_ptr<Entry>& entry, UtcTime from);
    // Disables the entry; `forget` also drops it, once its handler (if running) has returned.
    void Cancel(const std::shared_ptr<Entry>& entry, bool forget);
    bool Enabled(const Entry& entry);

    // Raises every event due by `now` and returns when they have run.
    virtual void DeliverDue(UtcTime now) = 0;
    // Whether handlers run on a thread of their own rather than in the frame.
    virtual bool RaisesOnWorker() const = 0;

    // The service new timers join: a threaded one unless another was installed first.
    static TimerService& Installed();
    // Replaces the service; only while no timer of the old one lives.
    static void Install(std::unique_ptr<TimerService> service);

protected:
    // Whether anything is due by `now`; cheap, without the lock.
    bool AnyDue(UtcTime now) const;
    // Raises the entries due by `now`, releasing the lock around each handler.
    void RaiseDue(std::unique_lock<std::mutex>& lock, UtcTime now);

    std::mutex mutex;
    std::condition_variable handlerDone;

private:
    void UpdateEarliest();

    std::vector<std::shared_ptr<Entry>> entries;
    const Entry* running = nullptr;
    std::atomic<UtcTime::duration::rep> earliest{Never};
    static constexpr UtcTime::duration::rep Never = std::numeric_limits<UtcTime::duration::rep>::max();
};
