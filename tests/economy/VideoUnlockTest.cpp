/*
 * Checks the reward that unlocks an item: it hides the lock mask and records the id, which must
 * still be there after Restart. Both an id and a living mask are required.
 */
#include <gtest/gtest.h>

#include "data/DataDirFixture.h"
#include "economy/ads/Handler.h"

namespace {

class VideoUnlock : public DataDirFixture {
protected:
    std::vector<std::string> Unlocked() const {
        const auto& list = DataManager::Instance->DataUnlocked.UnlockedVideoItemList;
        return list ? *list : std::vector<std::string>{};
    }
};

TEST_F(VideoUnlock, HidesTheMaskThenRecordsTheIdAndKeepsItAcrossARestart) {
    StartDataManager();
    GameObject* mask = GameObject::Create("LockedMask");
    Handler::UnlockItemReward("402001a", mask);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"402001a"});
    Restart();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"402001a"});
}

TEST_F(VideoUnlock, UnlocksNothingWithoutAnIdOrWhenTheMaskIsGone) {
    StartDataManager();
    GameObject* mask = GameObject::Create("LockedMask");
    Handler::UnlockItemReward("", mask);
    EXPECT_TRUE(mask->activeSelf());
    // Destroy takes effect during the next frame, so the Ref is taken first and then refers to a
    // destroyed object. The id is valid here, so only the mask can cause the refusal.
    const Ref<GameObject> gone = mask;
    GameObject::Destroy(mask);
    Frames(1);
    Handler::UnlockItemReward("402001a", gone);
    EXPECT_TRUE(Unlocked().empty());
}

}  // namespace
