// The engine's run: what a component's OnDestroy finds when the engine closes, and one run at a
// time.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/audio/AudioClip.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Timer.h"
#include "platform/core/World.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/services/Analytics.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/Selection.h"
#include "platform/ui/ToastQueue.h"
#include "support/ProgramEngine.h"
#include "support/TempDir.h"

namespace {

// What a component saw as it was destroyed.
struct LastLook {
    bool timerAnswered = false;
    bool nativeSide = false;
    bool screen = false;
    bool picture = false;
    bool sound = false;
    bool toast = false;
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
        // A closing screen may still load a picture or a sound and show a toast: their holders
        // close after the world, whatever order the program's statics would have died in.
        seen.picture = Sprite::Load("UI/Start/StartButton") != nullptr && Sprite::cachedCount() > 0;
        seen.sound = AudioClip::Load("Audio/effect_button") != nullptr;
        ToastQueue::Instance().Show("closing", 0);
        seen.toast = ToastQueue::Instance().Current().has_value();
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
    ProgramEngineSetAside aside;
    {
        Engine engine(Headless(data));
        GameObject::Create("Keeper")->AddComponent<Keeper>();
        for (int frame = 0; frame < 3; ++frame) World::Instance().Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(seen.timerAnswered);
    EXPECT_TRUE(seen.nativeSide);
    EXPECT_TRUE(seen.screen);
    EXPECT_TRUE(seen.picture);
    EXPECT_TRUE(seen.sound);
    EXPECT_TRUE(seen.toast);
    // Each holder went with the engine: a module used after it says so.
    EXPECT_THROW(World::Instance(), std::logic_error);
    EXPECT_THROW(ToastQueue::Instance(), std::logic_error);

    // The save made while closing reached the store on disk.
    Engine bare;
    EXPECT_EQ(NativeSide::Installed(), nullptr);
    PlayerPrefs::Open(data / "prefs.sqlite");
    EXPECT_EQ(PlayerPrefs::GetInt("SavedOnClose"), 1);
    PlayerPrefs::Close();
}

TEST(Engine, OneRunsAtATimeAndAnotherMayFollow) {
    Debug::SetEcho(false);
    TempDir data;
    ProgramEngineSetAside aside;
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
// What one test leaves must not reach the next: every holder the reset clears, filled first.
TEST(Engine, TheResetLeavesNothingOfOneTestForTheNext) {
    Debug::SetEcho(false);
    Prefab::Register("Test/Left", [](GameObject&) {});
    SceneManager::Register("LeftScene", [] {});
    Clock::Set(*Clock::ParseIso8601("2001-02-03T04:05:06Z"));
    ToastQueue::Instance().Show("left over", 1);
    int pinches = 0;
    Gestures::onPinch().AddListener([&](float) { ++pinches; });
    Gestures::onTwist().AddListener([](float) {});
    Input::PointerDown(1, {5, 5});
    Input::KeyDown(KeyCode::Space);
    Selection::Set(GameObject::Create("Selected"));
    Graphics::OpenHeadless(16, 16);
    Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
    Sprite::Load("UI/Start/StartButton");
    Analytics::LogEvent("left_over", {});
    NativeSide::Install(std::make_unique<RecordingNativeSide>());

    ASSERT_GT(Sprite::cachedCount(), 0u);
    ASSERT_TRUE(ToastQueue::Instance().Current());
    ASSERT_EQ(Input::touchCount(), 1);

    Engine::ResetForTest();

    EXPECT_TRUE(World::Instance().roots().empty());
    EXPECT_FALSE(Prefab::Exists("Test/Left"));
    EXPECT_FALSE(SceneManager::Exists("LeftScene"));
    EXPECT_LT(std::chrono::abs(Clock::UtcNow() - std::chrono::system_clock::now()), std::chrono::minutes(1));
    EXPECT_FALSE(ToastQueue::Instance().Current());
    EXPECT_EQ(Gestures::onPinch().listenerCount(), 0u);
    EXPECT_EQ(Gestures::onTwist().listenerCount(), 0u);
    Gestures::onPinch().Invoke(2.0f);
    EXPECT_EQ(pinches, 0);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Selection::current(), nullptr);
    EXPECT_EQ(Graphics::renderer(), nullptr);
    EXPECT_EQ(Sprite::cachedCount(), 0u);
    EXPECT_TRUE(Analytics::TakeSent().empty());
    EXPECT_EQ(NativeSide::Installed(), nullptr);
}
}  // namespace
