/*
 * A first-in, first-out line of toasts in which only the front one loses time. Advance moves the
 * clock and Current reports the front toast with its opacity.
 */
#include "platform/ui/ToastQueue.h"

#include <algorithm>
#include <utility>

#include "platform/ui/UiState.h"

ToastQueue& ToastQueue::Instance() { return UiState::Get().toasts; }

void ToastQueue::Show(std::string text, int length) {
    waiting.push_back({std::move(text), length == 0 ? ShortSeconds : LongSeconds});
}

void ToastQueue::Advance(float seconds) {
    // Time left over goes to the next toast: with 0.5 and 2 seconds waiting, a step of 1 leaves
    // 1.5.
    while (!waiting.empty() && seconds > 0.0f) {
        auto& front = waiting.front();
        float used = std::min(seconds, front.remaining);
        front.remaining -= used;
        seconds -= used;
        if (front.remaining <= 0.0f) waiting.pop_front();
    }
}

std::optional<ToastQueue::Shown> ToastQueue::Current() const {
    if (waiting.empty()) return std::nullopt;
    const auto& front = waiting.front();
    // 0.25 seconds left gives 0.5; more than half a second gives 1.
    return Shown{front.text, std::clamp(front.remaining / FadeSeconds, 0.0f, 1.0f)};
}
