/*
 * Raises due timers inside the caller's call, locking only when needed.
 */
#include "platform/core/FrameTimerService.h"

void FrameTimerService::DeliverDue(UtcTime now) {
    if (!AnyDue(now)) return;
    std::unique_lock lock(mutex);
    RaiseDue(lock, now);
}
