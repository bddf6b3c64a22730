// Timers whose Elapsed event is raised by the installed TimerService: on a worker thread on the
// desktop, as a phone's system timers do, and in the frame itself in the browser. A handler may
// only set atomic flags; a main-thread update reads and clears them and does the work.
//
// Time is the game's wall clock (`Clock`) as each frame sees it: the frame hands the service the
// current time and waits until every timer due by then has raised its event. So a timer fires
// within the frame its time is reached, in a window as under the driver, whose clock commands
// can cross minutes without waiting for them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/core/TimerService.h"

class Timer {
public:
    explicit Timer(std::chrono::milliseconds interval, bool autoReset = false);
    // Stops the timer; waits while its handler runs on a worker.
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Raised by the service (on its worker, or in the frame). Set it before Start.
    std::function<void()> Elapsed;

    // Counts the interval from now (again, if it runs).
    void Start();
    void Stop();
    bool Enabled() const;
    std::chrono::milliseconds Interval() const;

    // The frame's step: raises every event due by `now`, and returns when they have run.
    // Called by the world once per frame.
    static void DeliverDue(UtcTime now);

private:
    TimerService& service;
    std::shared_ptr<TimerService::Entry> entry;
};
