// Runs game code so that an exception it throws is logged and the frame goes on.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Debug.h"

template <class F>
bool SafeCall(const char* what, F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string(what) + " failed with an unknown exception");
    }
    return false;
}
