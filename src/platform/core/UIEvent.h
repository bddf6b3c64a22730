// A list of listeners called in the order they were added (a button's click, a toggle's new
// value). A listener that throws is logged and the others still run. Each added listener has a
// connection that removes that one alone, and a listener given an owner object goes with it:
// whatever a listener touches beyond its owner must be its owner or reached through a `Ref`.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SafeCall.h"

// One listener's handle; copies share it. Disconnected once asked, or once its event is gone or
// has dropped every listener.
class Connection {
public:
    Connection() = default;

    void Disconnect() {
        if (auto state = listener.lock()) state->connected = false;
    }
    bool connected() const {
        const auto state = listener.lock();
        return state && state->connected;
    }

private:
    template <class... Args>
    friend class UIEvent;
    struct State {
        bool connected = true;
    };
    explicit Connection(const std::shared_ptr<State>& state) : listener(state) {}

    std::weak_ptr<State> listener;
};

// Disconnects its listener when it is destroyed, so a member of a component ends the listening
// with the component.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : held(std::move(connection)) {}  // NOLINT: as a Connection
    ~ScopedConnection() { held.Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept : held(std::exchange(other.held, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            held.Disconnect();
            held = std::exchange(other.held, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool connected() const { return held.connected(); }

private:
    Connection held;
};

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    Connection AddListener(Listener listener) { return Add(std::move(listener), std::nullopt); }
    // Not called once the owner is destroyed, and dropped then.
    Connection AddListener(const Object& owner, Listener listener) { return Add(std::move(listener), owner.Life()); }
    // Calls the target's method (its own or a base's) until the target is destroyed.
    template <class Target, class Declaring>
    Connection AddListener(Target& target, void (Declaring::*method)(Args...)) {
        return AddListener(target, [&target, method](Args... args) { (target.*method)(args...); });
    }
    void RemoveAllListeners() { entries.clear(); }
    // The ones still connected with their owners alive.
    std::size_t listenerCount() const {
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.Live(); }));
    }

    void Invoke(Args... args) {
        std::erase_if(entries, [](const Entry& e) { return !e.Live(); });
        // A listener may add or remove listeners; this call runs the ones there were, less those
        // disconnected (or whose owner went) by the time their turn comes.
        const auto current = entries;
        for (const auto& entry : current)
            if (entry.Live()) SafeCall("event listener", [&] { entry.listener(args...); });
    }

private:
    struct Entry {
        Listener listener;
        std::shared_ptr<Connection::State> state;
        std::optional<LifeHandle> owner;

        bool Live() const { return state->connected && (!owner || owner->Alive()); }
    };

    Connection Add(Listener listener, std::optional<LifeHandle> owner) {
        std::erase_if(entries, [](const Entry& e) { return !e.Live(); });
        auto state = std::make_shared<Connection::State>();
        entries.push_back({std::move(listener), state, owner});
        return Connection(state);
    }

    std::vector<Entry> entries;
};
