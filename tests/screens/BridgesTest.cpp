/*
 * Checks what the bridge components pass to the platform's native side and to the SDKs, without a
 * device. The Bridges fixture installs a recording native side before each test and removes it
 * afterwards; tests call a component and then compare the recorded calls or the captured log. Both
 * the calls and the log are taken rather than just read, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include "NativeSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/io/Application.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/services/SocialSdk.h"
#include "screens/bridges/AttributionManager.h"
#include "screens/bridges/JcManager.h"
#include "screens/bridges/OcManager.h"
#include "screens/bridges/SocialManager.h"
#include "support/WorldTest.h"

namespace {

// Checks that a text is absent rely on each call returning only what was logged since the previous
// one.
std::string TakeLog() {
    std::string all;
    for (auto& entry : Debug::TakeCaptured()) all += entry.message + "\n";
    return all;
}

class Bridges : public WorldTest {
protected:
    // The raw pointer is fetched before the move, which leaves `side` empty. The installed side is
    // owned elsewhere from then on.
    void SetUp() override {
        WorldTest::SetUp();
        auto side = std::make_unique<RecordingNativeSide>();
        native = side.get();
        NativeSide::Install(std::move(side));
    }
    // The world goes first, so components that are torn down still find a native side.
    void TearDown() override {
        WorldTest::TearDown();
        NativeSide::Install(nullptr);
    }
    // Borrowed: use it only while the side from SetUp is still installed.
    RecordingNativeSide* native = nullptr;
};

// The component registers itself as JcManager::Instance when it is added, with no frame needed.
TEST_F(Bridges, JcManagerSpeaksTheAndroidContract) {
    auto* jc = GameObject::Create("JcManager")->AddComponent<JcManager>();
    EXPECT_EQ(JcManager::Instance, jc);
    EXPECT_TRUE(jc->gameObject()->keepAcrossLoads());

    jc->ShowToast("The video ad is not ready. Please try it later.");
    jc->ContactUsByEmail("cipher text");
    jc->OpenThirdApp("fb://group/1", "https://example.org/g");
    jc->OpenGooglePlay();
    // Set before the copy, so that false has to travel back through CopyToScreenshots and also
    // appear in the recorded call.
    native->copyAnswer = false;
    EXPECT_FALSE(jc->CopyToScreenshots("/tmp/Lumidoll1.png", "Lumidoll1.png"));
    jc->ShareImage("/tmp/Lumidoll1.png");

    using Call = RecordingNativeSide::Call;
    // Comparing the whole list fixes the order, the number of calls and the arguments, including
    // those the component adds itself, such as the "0" after the toast's text. Calls without an
    // answer carry nullopt.
    EXPECT_EQ(native->TakeCalls(),
              (std::vector<Call>{
                  {"showToast", {"The video ad is not ready. Please try it later.", "0"}, std::nullopt},
                  {"contactUsByEmail",
                   {NativeSettings::ContactAddress, Application::productName(), Application::version(), "cipher text"},
                   std::nullopt},
                  {"openThirdApp", {"fb://group/1", "https://example.org/g"}, std::nullopt},
                  {"openGooglePlay", {}, std::nullopt},
                  {"copyToScreenshots", {"/tmp/Lumidoll1.png", "Lumidoll1.png"}, false},
                  {"shareImage", {"/tmp/Lumidoll1.png"}, std::nullopt},
              }));
}

TEST_F(Bridges, WithoutANativeSideCallsAreLoggedAndAnswerFalse) {
    // Replaces the fixture's side, so `native` must not be used in the rest of this test.
    NativeSide::Install(nullptr);
    auto* jc = GameObject::Create("JcManager")->AddComponent<JcManager>();
    jc->ShowToast("hello");
    EXPECT_FALSE(jc->CopyToScreenshots("a.png", "a.png"));
    const auto log = TakeLog();
    EXPECT_NE(log.find("no native side for showToast"), std::string::npos);
    EXPECT_NE(log.find("no native side for copyToScreenshots"), std::string::npos);
}

TEST_F(Bridges, OcManagerCallsNothingOffIos) {
    // The empty call list below is expected only off iOS, so the test stops here on that platform.
    ASSERT_NE(Application::platform(), RuntimePlatform::IPhonePlayer);
    // Nothing has added an OcManager yet; asking for the instance creates the object and gives it
    // the name checked next.
    auto* oc = Singleton<OcManager>::Instance();
    EXPECT_EQ(oc->gameObject()->name, "Singleton of OcManager");
    oc->SaveImgToAlbum("iVBORw0KGgo=");
    oc->ShareAction("Share", "iVBORw0KGgo=");
    oc->OpenOtherApp("fb://", "fb://profile/1", "https://example.org/p");
    oc->OpenUri("https://example.org");
    EXPECT_TRUE(native->TakeCalls().empty());
}

// The social component starts its SDK while it is being added, so its checks follow at once. The
// attribution component starts later, which leaves time to set its key.
TEST_F(Bridges, SdkStartersStartOnceAndKeepTheKeyOutOfTheLog) {
    auto* social = GameObject::Create("Social")->AddComponent<SocialManager>();
    ASSERT_TRUE(SocialSdk::IsInitialized());
    EXPECT_TRUE(social->socialInitialized);
    EXPECT_NE(TakeLog().find("FaceBook Initialized Complete!!"), std::string::npos);

    // A later start only reports the activation.
    auto* again = GameObject::Create("Social2")->AddComponent<SocialManager>();
    // False although the SDK is running: the flag tells whether this component did the
    // initialising.
    EXPECT_FALSE(again->socialInitialized);
    const auto log = TakeLog();
    EXPECT_EQ(log.find("FaceBook Initialized Complete!!"), std::string::npos);
    EXPECT_NE(log.find("app activated"), std::string::npos);

    auto* attribution = GameObject::Create("Attribution")->AddComponent<AttributionManager>();
    // Must be set before the step below, in which the start happens.
    attribution->_key = "secret-dev-key";
    World::Instance().Step(0);
    EXPECT_TRUE(AttributionSdk::IsStarted());
    // The identifier shows that the start was logged at all; without it, the missing key would
    // prove nothing.
    const auto started = TakeLog();
    EXPECT_NE(started.find(Application::identifier()), std::string::npos);
    EXPECT_EQ(started.find("secret-dev-key"), std::string::npos);
    EXPECT_TRUE(attribution->gameObject()->keepAcrossLoads());
}

}  // namespace
