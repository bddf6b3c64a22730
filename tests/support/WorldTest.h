// Base fixture for tests that build objects: an empty world, no screen, input or native side
// before and after, a quiet log (errors still fail the test unless it claims them with
// ExpectErrorLogged).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "support/ErrorClaims.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Engine::ResetForTest();
        Debug::TakeCaptured();
    }
    void TearDown() override { Engine::ResetForTest(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) World::Instance().Step(1.0f / 60.0f);
    }
    // Runs frames until the condition holds (for work another thread finishes); false after a
    // generous real-time limit.
    template <class Condition>
    static bool FramesUntil(Condition condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool Logged(LogType type, const std::string& part) {
        for (auto& entry : Debug::TakeCaptured())
            if (entry.type == type && entry.message.find(part) != std::string::npos) return true;
        return false;
    }
};
