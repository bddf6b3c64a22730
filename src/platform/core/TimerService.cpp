/*
 * Holds the started timers' entries and raises those that are due. Schedule, Cancel and RaiseDue
 * change entries under the mutex and then refresh `earliest`, an atomic copy of the nearest due
 * time that lets AnyDue answer without the lock.
 */
#include "platform/core/TimerService.h"

#include <algorithm>

#include "platform/core/CoreState.h"
#include "platform/core/ThreadedTimerService.h"

namespace {
std::unique_ptr<TimerService>& Slot() { return CoreState::Get().timers; }
}

TimerService& TimerService::Installed() {
    if (!Slot()) Slot() = std::make_unique<ThreadedTimerService>();
    return *Slot();
}

void TimerService::Install(std::unique_ptr<TimerService> service) { Slot() = std::move(service); }

void TimerService::Schedule(const std::shared_ptr<Entry>& entry, UtcTime from) {
    std::lock_guard lock(mutex);
    entry->enabled = true;
    entry->due = from + entry->interval;
    // A restarted timer keeps its one place in the list; only its due time moves.
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
    UpdateEarliest();
}

void TimerService::Cancel(const std::shared_ptr<Entry>& entry, bool forget) {
    std::unique_lock lock(mutex);
    entry->enabled = false;
    if (forget) {
        // RaiseDue runs the handler without the lock, so holding the mutex alone does not prove
        // that the handler has returned.
        handlerDone.wait(lock, [&] { return running != entry.get(); });
        std::erase(entries, entry);
    }
    UpdateEarliest();
}

bool TimerService::Enabled(const Entry& entry) {
    std::lock_guard lock(mutex);
    return entry.enabled;
}

bool TimerService::AnyDue(UtcTime now) const {
    return now.time_since_epoch().count() >= earliest.load(std::memory_order_acquire);
}

void TimerService::RaiseDue(std::unique_lock<std::mutex>& lock, UtcTime now) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The copied pointer keeps the entry alive while the lock is released below.
        const std::shared_ptr<Entry> entry = entries[i];
        if (!entry->enabled || entry->due > now) continue;
        // The next due time stays on the timer's own grid: with a 60 s interval, due at 10:00:00
        // and now 10:02:30, 150 / 60 gives 2 whole intervals, so due moves by 120 + 60 s to
        // 10:03:00.
        if (entry->autoReset) {
            // A late frame raises the event once, not once per missed interval.
            entry->due += (now - entry->due) / entry->interval * entry->interval + entry->interval;
        } else {
            entry->enabled = false;
        }
        running = entry.get();
        const std::function<void()>& handler = *entry->handler;
        // Released so that a handler can start or stop timers, which takes this mutex.
        lock.unlock();
        if (handler) handler();
        lock.lock();
        running = nullptr;
    }
    UpdateEarliest();
    handlerDone.notify_all();
}

void TimerService::UpdateEarliest() {
    // With no enabled entry this stays at the largest value, and AnyDue finds nothing due. Callers
    // hold the mutex.
    auto first = Never;
    for (const auto& entry : entries)
        if (entry->enabled) first = std::min(first, entry->due.time_since_epoch().count());
    earliest.store(first, std::memory_order_release);
}
