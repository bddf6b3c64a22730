/*
 * A thin handle that passes its calls to the service it joined at construction and shares one
 * entry with it.
 */
#include "platform/core/Timer.h"

#include <algorithm>

// The interval is at least 1 ms, because RaiseDue divides by it.
Timer::Timer(std::chrono::milliseconds interval, bool autoReset)
    : service(TimerService::Installed()),
      entry(std::make_shared<TimerService::Entry>(
          TimerService::Entry{std::max(interval, std::chrono::milliseconds(1)), autoReset, &Elapsed})) {}

// Forgets the entry too, since the entry points at this object's Elapsed.
Timer::~Timer() { service.Cancel(entry, true); }

void Timer::Start() { service.Schedule(entry, Clock::UtcNow()); }
void Timer::Stop() { service.Cancel(entry, false); }
bool Timer::Enabled() const { return service.Enabled(*entry); }
std::chrono::milliseconds Timer::Interval() const { return entry->interval; }

void Timer::DeliverDue(UtcTime now) { TimerService::Installed().DeliverDue(now); }
