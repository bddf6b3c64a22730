// The browser's timers: the page has no threads, so the frame raises the due events itself,
// before the components update.
#pragma once

#include "platform/core/TimerService.h"

class FrameTimerService : public TimerService {
public:
    void DeliverDue(UtcTime now) override;
    bool RaisesOnWorker() const override { return false; }
};
