// The engine's run: what a component's OnDestroy finds when the engine closes, and one run at a
// time.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Timer.h"
#include "platform/core/World.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/render/Graphics.h"
#include "platform/services/NativeSide.h"
#include "support/TempDir.h"

namespace {

// What a component saw as it was destroyed.
struct LastLook {
    bool timerAnswered = false;
    bool nativeSide = false;
    bool screen = false;
};
LastLook seen;

// Keeps a running timer and saves as it goes, as the gift and sign-in timers do.
class Keeper : public Component {
public:
    Timer timer{std::chrono::milliseconds(5), true};

    void Start() override {
        timer.Elapsed = [] {};
        timer.Start();
    }
    void OnDestroy() override {
        seen.timerAnswered = timer.Enabled();  // asks the timer service
        seen.nativeSide = NativeSide::Installed() != nullptr;
        seen.screen = Graphics::renderer() != nullptr;
        PlayerPrefs::SetInt("SavedOnClose", 1);
    }
};

EngineSettings Headless(const TempDir& data) {
    EngineSettings settings;
    settings.headless = true;
    settings.width = 64;
    settings.height = 64;
    settings.dataDir = data.path();
    settings.resourceDir = LUMIDOLL_RESOURCE_DIR;
    return settings;
}

TEST(Engine, ClosingRunsEveryOnDestroyWhileTheServicesItTouchesLive) {
    Debug::SetEcho(false);
    TempDir data;
    seen = {};
    {
        Engine engine(Headless(data));
        GameObject::Create("Keeper")->AddComponent<Keeper>();
        for (int frame = 0; frame < 3; ++frame) World::Instance().Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(seen.timerAnswered);
    EXPECT_TRUE(seen.nativeSide);
    EXPECT_TRUE(seen.screen);
    EXPECT_TRUE(World::Instance().roots().empty());
    EXPECT_EQ(NativeSide::Installed(), nullptr);

    // The save made while closing reached the store on disk.
    PlayerPrefs::Open(data / "prefs.sqlite");
    EXPECT_EQ(PlayerPrefs::GetInt("SavedOnClose"), 1);
    PlayerPrefs::Close();
}

TEST(Engine, OneRunsAtATimeAndAnotherMayFollow) {
    Debug::SetEcho(false);
    TempDir data;
    {
        Engine engine(Headless(data));
        EXPECT_THROW(Engine{Headless(data)}, std::logic_error);
    }
    EngineSettings missing = Headless(data);
    missing.resourceDir = data / "nowhere";
    EXPECT_THROW(Engine{missing}, std::runtime_error);
    Engine again(Headless(data));
    EXPECT_NE(Graphics::renderer(), nullptr);
}
}  // namespace
