// The desktop's timers: one worker thread raises every event, woken by the frame and waited for.
#pragma once

#include <thread>

#include "platform/core/TimerService.h"

class ThreadedTimerService : public TimerService {
public:
    ThreadedTimerService() = default;
    ~ThreadedTimerService() override;

    void DeliverDue(UtcTime now) override;
    bool RaisesOnWorker() const override { return true; }

private:
    void Run();

    std::condition_variable wake;
    bool quitting = false;
    UtcTime published{};
    unsigned long long requested = 0;
    unsigned long long completed = 0;
    std::thread worker;
};
