/*
 * Sends each message first to standard error, then, if it is an error, to the watcher, and last
 * into a bounded buffer. The echo flag and the watcher are atomics, read without a lock, while the
 * mutex guards the buffer alone. TakeCaptured swaps the buffer for an empty one under that mutex.
 */
#include "platform/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {
// Bounded so a long headless run that never asks for the log keeps its memory flat.
constexpr std::size_t MaxCaptured = 4096;

std::mutex captureMutex;
std::vector<LogEntry> captured;
std::atomic<bool> echo{true};
std::atomic<Debug::ErrorWatcher> errorWatcher{nullptr};
}

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Log: break;
    }
    return "log";
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::SetEcho(bool on) { echo = on; }

void Debug::WatchErrors(ErrorWatcher watcher) { errorWatcher = watcher; }

std::vector<LogEntry> Debug::TakeCaptured() {
    std::lock_guard lock(captureMutex);
    return std::exchange(captured, {});
}

void Debug::Write(LogType type, std::string_view message) {
    if (echo) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
    }
    // Runs before the capture lock is taken, so a watcher may call TakeCaptured without
    // deadlocking on the non-recursive mutex.
    if (type == LogType::Error)
        if (const ErrorWatcher watcher = errorWatcher) watcher(message);
    std::lock_guard lock(captureMutex);
    // Drops the oldest 1024 entries at once, from 4096 to 3072, so the shift is not paid on each
    // line.
    if (captured.size() >= MaxCaptured) {
        captured.erase(captured.begin(), captured.begin() + MaxCaptured / 4);
    }
    captured.push_back({type, std::string(message)});
}
