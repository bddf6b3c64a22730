/*
 * Raises due timers on one worker thread while the calling frame blocks until they have run.
 * DeliverDue publishes the time with a new ticket, and Run marks that ticket completed after
 * RaiseDue.
 */
#include "platform/core/ThreadedTimerService.h"

ThreadedTimerService::~ThreadedTimerService() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex);
        quitting = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void ThreadedTimerService::DeliverDue(UtcTime now) {
    if (!AnyDue(now)) return;
    std::unique_lock lock(mutex);
    // Started with the first due event, so a run without timers has no extra thread.
    if (!worker.joinable()) worker = std::thread([this] { Run(); });
    published = now;
    const unsigned long long ticket = ++requested;
    wake.notify_all();
    handlerDone.wait(lock, [&] { return completed >= ticket; });
}

void ThreadedTimerService::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return quitting || requested > completed; });
        if (quitting) return;
        // Read before RaiseDue, which releases the lock around handlers.
        const unsigned long long ticket = requested;
        RaiseDue(lock, published);
        completed = ticket;
        handlerDone.notify_all();
    }
}
