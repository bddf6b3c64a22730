// Routines: C++20 coroutines that wait for the next frame, for game seconds or for a condition.
// A component starts and owns them; they stop when it is disabled or destroyed.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

struct NextFrame {};
struct Seconds {
    double seconds;
};
// Waits until the condition holds. g++ 12 destroys temporaries with destructors inside a
// co_await expression too often, so this holder is trivially copyable and takes only trivially
// copyable conditions: capture pointers or references (`[this]`, `[op = operation.get()]`).
class Until {
public:
    template <class Condition>
    Until(Condition condition) {  // NOLINT: implicit so `co_await Until{...}` reads naturally
        static_assert(std::is_trivially_copyable_v<Condition> && sizeof(Condition) <= sizeof(storage) &&
                          alignof(Condition) <= alignof(std::max_align_t),
                      "capture only pointers, references or small plain values");
        std::memcpy(storage, &condition, sizeof(Condition));
        test = [](const void* held) { return static_cast<bool>((*static_cast<const Condition*>(held))()); };
    }
    bool operator()() const { return test(storage); }

private:
    alignas(std::max_align_t) unsigned char storage[32];
    bool (*test)(const void*);
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::function<bool()> ready;     // empty: go on at the next step
        std::unique_ptr<Routine> child;  // a routine awaited from this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(Until wait);
        auto await_transform(Routine&& nested);
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Done() const { return !handle || handle.done(); }
    // Resumes the body if what it waits for has come; false once it has finished.
    // An exception thrown by the body comes out of here.
    bool Step();

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

inline auto Routine::promise_type::await_transform(Routine&& nested) {
    struct Awaiter {
        promise_type& parent;
        Routine nested;
        bool await_ready() const noexcept { return false; }
        // The nested routine runs at once up to its first wait, as if its body were inline.
        bool await_suspend(Handle) {
            if (!nested.Step()) return false;
            parent.child = std::make_unique<Routine>(std::move(nested));
            return true;
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{*this, std::move(nested)};
}

struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};
