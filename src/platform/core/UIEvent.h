// A list of listeners called in the order they were added (a button's click, a toggle's new
// value). A listener that throws is logged and the others still run.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/SafeCall.h"

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t listenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        // A listener may add or remove listeners; this call runs the ones there were.
        const auto current = listeners;
        for (const auto& listener : current) SafeCall("event listener", [&] { listener(args...); });
    }

private:
    std::vector<Listener> listeners;
};
