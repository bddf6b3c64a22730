/*
 * Holds posted events in a queue sorted by due time and raises each once its moment has come. Both
 * kinds below share Insert and differ in who empties the queue: a worker thread that sleeps until
 * the front event is due, or a timer on the frame. ForThisRun picks between them from the
 * installed timer service.
 */
#include "platform/services/AdEvents.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Timer.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Pending {
    Clock::time_point due;
    std::function<void()> event;
};

// Due times only grow with the delay, so the queue stays sorted by inserting from the back.
void Insert(std::deque<Pending>& queue, std::function<void()> event, double delaySeconds) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    // Steps back only past events due strictly later, so equal due times keep the order they were
    // posted in. With one event due in 0.4 s, a post without delay goes in front of it.
    auto at = queue.end();
    while (at != queue.begin() && std::prev(at)->due > due) --at;
    queue.insert(at, {due, std::move(event)});
}

// The SDK's own thread.
class EventThread : public AdEvents {
public:
    EventThread() : worker([this] { Run(); }) {}
    ~EventThread() override {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Waits for an event already running to end; events still queued are dropped. The last
        // owner must let go on another thread, since a thread cannot join itself.
        worker.join();
    }

    void Post(std::function<void()> event, double delaySeconds) override {
        {
            std::lock_guard lock(mutex);
            Insert(queue, std::move(event), delaySeconds);
        }
        // The new event may be due before the one the worker sleeps for, so the worker has to look
        // at the front again.
        wake.notify_all();
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (queue.empty()) {
                wake.wait(lock);
            } else if (Clock::now() < queue.front().due) {
                // May return early, on a post, on stopping or for no reason; the loop checks
                // everything afresh each time.
                wake.wait_until(lock, queue.front().due);
            } else {
                auto event = std::move(queue.front().event);
                queue.pop_front();
                // The event runs without the lock, so it may call Post itself.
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

// The events raised from the frame: a timer that comes due every frame while any is waiting.
class FrameEvents : public AdEvents {
public:
    FrameEvents() : everyFrame(std::chrono::milliseconds(1), true) {
        everyFrame.Elapsed = [this] { RaiseDue(); };
    }

    void Post(std::function<void()> event, double delaySeconds) override {
        Insert(queue, std::move(event), delaySeconds);
        if (!everyFrame.Enabled()) everyFrame.Start();
    }

private:
    void RaiseDue() {
        // An event posted without delay by another event is already due here and runs in the same
        // pass.
        while (!queue.empty() && queue.front().due <= Clock::now()) {
            // Taken off the queue before it runs, because the event may post and so change the
            // queue.
            auto event = std::move(queue.front().event);
            queue.pop_front();
            event();
        }
        if (queue.empty()) everyFrame.Stop();
    }

    std::deque<Pending> queue;
    Timer everyFrame;
};
}  // namespace

std::shared_ptr<AdEvents> AdEvents::ForThisRun() {
    if (TimerService::Installed().RaisesOnWorker()) return std::make_shared<EventThread>();
    return std::make_shared<FrameEvents>();
}
