/*
 * Drives the advert manager through its life with scripted SDK events: load, show, earn, close and
 * failure. A request through Misc or Handler stores a reward in one of the manager's callback
 * fields, the SDK's earned event raises a flag, and the next update pays the reward and clears it.
 * The tests therefore fire an event, run frames and then look at both the payment and the fields
 * left set. They also cover what happens when requests, closes and loads come in an awkward order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Misc.h"
#include "economy/AdFixture.h"
#include "economy/ads/Handler.h"
#include "platform/core/World.h"

namespace {

using State = ScriptedAdProvider::AdState;

TEST_F(AdFixture, StartsOneLoadWithTheNonPersonalisedExtra) {
    EXPECT_EQ(sdk->Describe().appId, ads->appId);
    // This load comes from the manager's own start in the fixture; nothing has asked for a video
    // yet.
    ASSERT_EQ(sdk->Requests().size(), 1u);
    EXPECT_EQ(sdk->Requests()[0].Extras(), (std::map<std::string, std::string>{{"npa", "1"}}));
    EXPECT_TRUE(ads->IsRequesting);
    Loaded();
    EXPECT_FALSE(ads->IsRequesting);
}

TEST_F(AdFixture, ASecondManagerGivesWayToTheFirst) {
    GameObject::Create("AdManager")->AddComponent<AdManager>();
    // The newcomer needs frames to start and to be removed. The single root left afterwards shows
    // that its whole game object went, not just the component.
    Frames(2);
    EXPECT_EQ(AdManager::Instance, ads);
    EXPECT_EQ(sdk->Requests().size(), 1u);
    EXPECT_EQ(World::Instance().roots().size(), 1u);

    Loaded();
    int draws = 0;
    Misc::RequestAd([&] { ++draws; });
    EXPECT_EQ(sdk->Describe().state, State::Showing) << "the second one's exit leaves the first playing requests";
}

TEST_F(AdFixture, RequestsAfterTheManagerIsGoneOnlyWarn) {
    Loaded();
    GameObject::Destroy(ads->gameObject());
    // The destruction is carried out during this frame, after which ads must not be used. The
    // request below then finds no manager and drops its reward.
    Frames(1);
    int draws = 0;
    Misc::RequestAd([&] { ++draws; });
    EXPECT_TRUE(Logged(LogType::Warning, "no advert manager: the rewarded video cannot play"));
    EXPECT_EQ(draws, 0);
}

TEST_F(AdFixture, EarnedRewardPaysOnceInTheNextFrameThenTheCloseLoadsTheNextVideo) {
    Loaded();
    int paid = 0;
    Misc::RequestAd([&](int value) { paid += value; }, 50);
    EXPECT_EQ(sdk->Describe().state, State::Showing);
    EXPECT_TRUE(Logged(LogType::Log, "RewardAdOpened event received"));

    sdk->Earn();
    EXPECT_EQ(paid, 0) << "the SDK's event only sets the flag";
    // The close arrives while the earned reward is still waiting for a frame, so closing must not
    // discard it.
    sdk->Close();
    EXPECT_TRUE(Logged(LogType::Log, "RewardBasedVideoClosed event received"));
    EXPECT_TRUE(ads->IsRequesting) << "a tap before the next frame starts no load of its own";
    Frames(1);
    EXPECT_EQ(paid, 50);
    // More frames with no new event: a flag or reward that was not cleared would pay again here.
    Frames(3);
    EXPECT_EQ(paid, 50);

    ASSERT_EQ(sdk->Requests().size(), 2u);
    EXPECT_EQ(sdk->Requests()[1].Extras().at("npa"), "1");
    EXPECT_EQ(sdk->Describe().state, State::Loading);
}

// Every combination of the four rewards: one earned reward pays the first in the order unlock,
// integer, integer-and-list, plain, and leaves the others set.
TEST_F(AdFixture, DispatchPaysOnlyTheFirstSetRewardInItsOrder) {
    const std::vector<std::string> order{"unlock", "integer", "list", "plain"};
    // Each bit of set stands for one reward in the order above. Zero is left out because the
    // search for the lowest bit would not end. For set = 6 the integer and list rewards are
    // present, first becomes 1, "integer" is paid and the list reward stays set.
    for (int set = 1; set < 16; ++set) {
        SCOPED_TRACE("rewards set: " + std::to_string(set));
        std::vector<std::string> paid;
        // The previous round leaves its unpaid rewards set, and they refer to that round's own
        // paid vector, which no longer exists.
        ads->UnlockItemCallback = nullptr;
        ads->GachaCoinCallback = nullptr;
        ads->CoinGiftCallback = nullptr;
        ads->ActionCallback = nullptr;
        if (set & 1) ads->UnlockItemCallback = [&](const std::string&, const Ref<GameObject>&) { paid.push_back("unlock"); };
        if (set & 2) ads->GachaCoinCallback = [&](int) { paid.push_back("integer"); };
        if (set & 4) ads->CoinGiftCallback = [&](int, const std::vector<Ref<GameObject>>&) { paid.push_back("list"); };
        if (set & 8) ads->ActionCallback = [&] { paid.push_back("plain"); };
        int first = 0;
        while (!(set & (1 << first))) ++first;

        // Raising the event directly needs no loaded video, so the dispatch is tested on its own.
        ads->HandleUserEarnedReward();
        // The second frame would pay the next reward in the order if the flag survived the first
        // payment.
        Frames(2);
        EXPECT_EQ(paid, std::vector<std::string>{order[first]});
        const bool stillSet[] = {static_cast<bool>(ads->UnlockItemCallback), static_cast<bool>(ads->GachaCoinCallback),
                                 static_cast<bool>(ads->CoinGiftCallback), static_cast<bool>(ads->ActionCallback)};
        // A field must still be set exactly when it was set at the start and was not the one paid;
        // for set = 6 that is only index 2.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(stillSet[i], i != first && (set & (1 << i))) << order[i];
    }
}

TEST_F(AdFixture, RewardsReceiveTheirFields) {
    GameObject* mask = GameObject::Create("LockedMask");
    std::string unlocked;
    Ref<GameObject> hidden;
    // The unlock reward gets its arguments from these two fields when it is dispatched, so they
    // are filled in by hand before the event.
    ads->BeUnlockedId = "402001a";
    ads->BeDisabledObj = mask;
    ads->UnlockItemCallback = [&](const std::string& id, const Ref<GameObject>& obj) {
        unlocked = id;
        hidden = obj;
    };
    ads->HandleUserEarnedReward();
    Frames(1);
    EXPECT_EQ(unlocked, "402001a");
    EXPECT_EQ(hidden.Get(), mask);

    Loaded();
    std::vector<Ref<GameObject>> given;
    int value = 0;
    // This form of the request carries both a number and a list of objects, and both must come
    // back unchanged with the reward.
    Misc::RequestAd(
        [&](int v, const std::vector<Ref<GameObject>>& list) {
            value = v;
            given = list;
        },
        7, {mask});
    sdk->Earn();
    Frames(1);
    EXPECT_EQ(value, 7);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].Get(), mask);
}

TEST_F(AdFixture, AVideoUnlockPaysTheRewardItWasAskedWith) {
    Loaded();
    GameObject* mask = GameObject::Create("LockedMask");
    std::string unlocked;
    Ref<GameObject> hidden;
    // As the colour boxes ask for it: their reward, not the default one.
    Handler::HandleVideoAdBtnClick(mask, "402001b", [&](const std::string& id, const Ref<GameObject>& obj) {
        unlocked = id;
        hidden = obj;
    });
    sdk->Earn();
    Frames(1);
    EXPECT_EQ(unlocked, "402001b");
    EXPECT_EQ(hidden.Get(), mask);
    EXPECT_TRUE(mask->activeSelf()) << "the default reward would have hidden it";
}

TEST_F(AdFixture, VideoClosedBeforeTheRewardPaysNothingAndLeavesItsRewardSet) {
    Loaded();
    int draws = 0;
    Misc::RequestAd([&] { ++draws; });
    sdk->Close();
    Frames(2);
    EXPECT_EQ(draws, 0);
    // The close does not clear the reward; the next request that finds a video does.
    EXPECT_TRUE(ads->ActionCallback);
}

// A reward left by a video closed unpaid is not paid for a later, different request.
TEST_F(AdFixture, NewRequestForgetsTheRewardsOfEarlierUnpaidRequests) {
    Loaded();
    int draws = 0, coins = 0;
    Misc::RequestAd([&] { ++draws; });
    sdk->Close();
    Frames(1);
    Loaded();
    Misc::RequestAd([&](int value) { coins += value; }, 20);
    // This is the check that proves the clearing. The integer reward comes before the plain one in
    // the dispatch order, so draws would stay 0 even if the old reward were still set.
    EXPECT_FALSE(ads->ActionCallback);
    sdk->Earn();
    sdk->Close();
    Frames(1);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(coins, 20);
}

// A reward earned and not yet dispatched is paid to its own request, not swept away by the next.
TEST_F(AdFixture, RewardEarnedBeforeTheNextRequestIsPaidToItsOwnRequest) {
    Loaded();
    int draws = 0, coins = 0;
    Misc::RequestAd([&] { ++draws; });
    sdk->Earn();
    sdk->Close();
    ads->RequestRewardAd();  // the next video, loaded before any frame ran
    Loaded();
    Misc::RequestAd([&](int value) { coins += value; }, 20);
    // No frame has run, so the request itself paid the waiting reward before storing its own. Had
    // the flag stayed up, the next update would have paid the coins for a video nobody had
    // watched.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(ads->GachaCoinCallback);
}

TEST_F(AdFixture, TapWithoutAVideoWhileALoadIsInFlightShowsTheToastAndStartsNoSecondLoad) {
    int draws = 0;
    // The fixture's first load is still unanswered, so there is no video to show.
    Misc::RequestAd([&] { ++draws; });
    EXPECT_EQ(native->TakeToasts(), std::vector<std::string>{"The video ad is not ready. Please try it later."});
    EXPECT_EQ(sdk->Requests().size(), 1u);
    EXPECT_FALSE(ads->ActionCallback) << "no field is set without a video";
}

TEST_F(AdFixture, TapAfterAFailedLoadStartsANewLoad) {
    sdk->LoadFail("no fill");
    EXPECT_TRUE(Logged(LogType::Log, "RewardAdFailedToLoad for: no fill"));
    // The failure must end the requesting state, because a tap during a load starts no new one.
    EXPECT_FALSE(ads->IsRequesting);
    EXPECT_EQ(sdk->Requests().size(), 1u) << "a failed load is not retried by itself";

    GameObject* mask = GameObject::Create("LockedMask");
    // The tap shows the toast and starts a load but stores no reward, so the player has to tap
    // again once the video is there.
    Handler::HandleVideoAdBtnClick(mask, "402001a");
    EXPECT_EQ(native->TakeToasts().size(), 1u);
    EXPECT_FALSE(ads->UnlockItemCallback);
    ASSERT_EQ(sdk->Requests().size(), 2u);
    EXPECT_EQ(sdk->Requests()[1].Extras().at("npa"), "1");
    EXPECT_TRUE(ads->IsRequesting);
}

// No fixture is needed because the contract depends on the platform value alone. The desktop
// player shares the Android contract.
TEST(NativeContract, OnlyIosSpeaksTheIosContract) {
    const struct {
        RuntimePlatform platform;
        NativeSide::Contract contract;
    } cases[] = {
        {RuntimePlatform::Android, NativeSide::Contract::Android},
        {RuntimePlatform::LinuxPlayer, NativeSide::Contract::Android},
        {RuntimePlatform::IPhonePlayer, NativeSide::Contract::Ios},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeSide::ContractOf(c.platform), c.contract);
}

}  // namespace
