#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace {
// Frame times are sums of 1/60; a hair of slack keeps "2 seconds" from slipping a frame.
constexpr double TimeSlack = 1e-9;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    ready = [frame = Time::frameCount] { return Time::frameCount > frame; };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    ready = [until = Time::time + wait.seconds] { return Time::time + TimeSlack >= until; };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until wait) {
    ready = wait;
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::Step() {
    if (Done()) return false;
    auto& promise = handle.promise();
    if (promise.child) {
        if (promise.child->Step()) return true;
        promise.child.reset();
    } else if (promise.ready && !promise.ready()) {
        return true;
    }
    promise.ready = nullptr;
    // The body may start routines that move this object; keep only the frame's handle.
    Handle running = handle;
    running.resume();
    if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
    return !running.done();
}
