// How the advertising stand-in raises its SDK's events: in the order posted by due time, each no
// earlier than its delay. Where the timers have a worker (the desktop) the SDK has a thread of
// its own, as a phone's does; in the browser, which has no threads, the frame raises them.
#pragma once

#include <functional>
#include <memory>

class AdEvents {
public:
    virtual ~AdEvents() = default;
    virtual void Post(std::function<void()> event, double delaySeconds = 0) = 0;

    // The kind that suits the installed timer service.
    static std::shared_ptr<AdEvents> ForThisRun();
};
