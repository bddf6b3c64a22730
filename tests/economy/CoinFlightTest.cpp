/*
 * Flies coins from the screen centre to the coin button and checks when the reward is paid, where
 * the coins go and which sounds they make. The group spawns coins from a registered prefab and
 * pays its callback on a timer, while each coin moves by itself, plays its sound on arrival and
 * disappears. Payment therefore does not wait for the landings. Times are counted in frames of a
 * sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/AudioManager.h"
#include "economy/coins/CoinFly.h"
#include "economy/coins/CoinGroup.h"
#include "platform/audio/Audio.h"
#include "platform/core/Prefab.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace {

constexpr const char* CoinTemplate = "Test/FlyingCoin";

// A 1080 x 1920 screen: the UI root with the coin group, the coin button at the top left, and
// the clip "audio_coin".
class CoinFlight : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::width = 1080;
        Screen::height = 1920;
        Resources::SetRoot(std::string(LUMIDOLL_SOURCE_DIR) + "/tests/data/fixtures");
        // The last argument 0 keeps a driver already chosen in the environment; otherwise the
        // dummy driver lets audio open without a sound device. It has to be set before
        // Audio::Open.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(Audio::Open());
        GameObject* audio = GameObject::Create("Audio");
        auto* sounds = audio->AddComponent<AudioManager>();
        sounds->EffectSource = GameObject::Create("Effects", audio)->AddComponent<AudioSource>();
        sounds->AudioEffects = {AudioClip::Load("Audio/audio_coin")};

        Prefab::Register(CoinTemplate, [](GameObject& coin) {
            coin.AddComponent<RectTransform>()->sizeDelta = {96, 96};
            coin.AddComponent<CoinFly>();
        });
        root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* parent = root;
        for (const char* name : {"GamePanel", "FadeBtns", "LeftUpBtns", "CoinBox"}) {
            // Each object becomes the child of the one before, giving a single chain down to the
            // button. All are stretched, so the button's anchor falls on the corner of the screen.
            parent = GameObject::Create(name, parent);
            parent->AddComponent<RectTransform>()->Stretch();
        }
        button = GameObject::Create("CoinBtn", parent)->AddComponent<RectTransform>();
        button->anchorMin = button->anchorMax = {0, 1};
        // Measured from the top left anchor with y pointing up: 100 to the right and 90 down.
        button->anchoredPosition = {100, -90};
        group = root->AddComponent<CoinGroup>();
        group->FlyingCoinBlueprint = CoinTemplate;
        Frames(1);
        // Throws away sounds from the set-up, so each test compares only its own.
        Audio::TakePlayed();
    }

    // Coins that have arrived are no longer under the root, so an empty result means that all have
    // landed.
    std::vector<CoinFly*> Coins() const { return root->GetComponentsInChildren<CoinFly>(); }

    GameObject* root = nullptr;
    RectTransform* button = nullptr;
    CoinGroup* group = nullptr;
};

TEST_F(CoinFlight, LaunchesSixCoinsFromTheCentreAndPaysWhenTheLastHasLeft) {
    int paid = 0;
    group->OnGetAllCoin = [&] { ++paid; };
    group->SpawnFlyingCoin();
    // The first coin appears within the call, before any frame, at half of 1080 by 1920.
    ASSERT_EQ(Coins().size(), 1u);
    EXPECT_FLOAT_EQ(Coins()[0]->screenPosition().x, 540);
    EXPECT_FLOAT_EQ(Coins()[0]->screenPosition().y, 960);
    // The flight takes the callback with it and empties the field, so a later flight can be given
    // its own.
    EXPECT_FALSE(group->OnGetAllCoin);

    Frames(53);  // 0.883 s: the sixth coin has left, its wait has not ended
    EXPECT_EQ(paid, 0);
    // 55 frames are 0.917 s, just past the 0.9 s at which the reward is due.
    Frames(2);
    EXPECT_EQ(paid, 1) << "paid 0.9 s after the start, coins still in the air";
    EXPECT_FALSE(Coins().empty());
    Frames(240);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Coins().empty()) << "every coin reached the button";
    EXPECT_EQ(Audio::TakePlayed(), std::vector<std::string>(CoinGroup::CoinNum, "audio_coin"));
}

// A second flight within 0.9 s keeps the first caller's reward: each pays its own, once.
TEST_F(CoinFlight, OverlappingFlightsEachPayTheirOwnRewardOnce) {
    std::vector<std::string> paid;
    group->OnGetAllCoin = [&] { paid.push_back("sign-in"); };
    group->SpawnFlyingCoin();
    // 20 frames are 0.33 s, so the second flight starts while the first is waiting to pay. The
    // payments fall due at about 0.9 s and 1.23 s, hence their order.
    Frames(20);
    group->OnGetAllCoin = [&] { paid.push_back("gift"); };
    group->SpawnFlyingCoin();
    EXPECT_EQ(group->flightsInAir(), 2);
    Frames(120);
    EXPECT_EQ(paid, (std::vector<std::string>{"sign-in", "gift"}));
    EXPECT_EQ(group->flightsInAir(), 0);
}

TEST_F(CoinFlight, CoinWithinFourUnitsOfTheButtonArrivesInItsFirstFrame) {
    // The button's screen position is only meaningful once the layout has been worked out.
    Canvas::LayoutAll();
    const Vector2 at = button->ScreenCenter();
    GameObject* coin = Prefab::Instantiate(CoinTemplate, root);
    // The coin is 600 units below the button and only 3.5 to the side, so arrival is judged by the
    // horizontal distance alone.
    coin->GetComponent<CoinFly>()->SetScreenPosition({at.x + 3.5f, at.y - 600});
    Frames(1);
    EXPECT_TRUE(Coins().empty());
    EXPECT_EQ(Audio::TakePlayed(), std::vector<std::string>{"audio_coin"});
}

TEST_F(CoinFlight, CoinSlowsAsItNearsTheButton) {
    Canvas::LayoutAll();
    const Vector2 at = button->ScreenCenter();
    GameObject* coin = Prefab::Instantiate(CoinTemplate, root);
    auto* fly = coin->GetComponent<CoinFly>();
    // Level with the button, so the horizontal gap is the whole distance. It shrinks from 600 to
    // 500, 416.7, 347.2 and 289.4 over the four frames.
    fly->SetScreenPosition({at.x + 600, at.y});
    std::vector<float> gaps;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        gaps.push_back(fly->screenPosition().x - at.x);
    }
    // Each frame covers a sixth of what is left (a tenth in 0.01 s at 60 frames a second).
    EXPECT_NEAR(gaps[0], 500, 1);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(gaps[i] / gaps[i - 1], 5.0f / 6.0f, 1e-3);
    // The coin is still far outside the four units that count as arrival, so it must not have
    // sounded yet.
    EXPECT_TRUE(Audio::TakePlayed().empty());
}

}  // namespace
