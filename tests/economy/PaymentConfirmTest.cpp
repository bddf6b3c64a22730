/*
 * Buys a prop priced 30 through the confirm popup and checks every place a purchase touches: the
 * balance in memory, the encrypted user file, the unlock list and its file, the lock mask and the
 * coin displays. SetUp builds the object tree the popup looks its parts up in and hands it the
 * mask and prop. Tests either tap a button, after one frame, or call the popup directly. The data
 * starts with 100 coins, which the tests of failed or cancelled purchases rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataDirFixture.h"
#include "economy/coins/EconomyManager.h"
#include "economy/coins/UIPaymentConfirmPopupBox.h"
#include "platform/io/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Counts redraw requests, so a test can tell one refresh after a purchase from none after a
// refusal.
struct CountingDisplay : IRefreshCoin {
    int redraws = 0;
    void RefreshCoin() override { ++redraws; }
};

// The popup as its template lays it out, a menu item's lock, and a coin prop priced 30.
class PaymentConfirm : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        data = &StartDataManager();
        // The static list holds a bare pointer to a fixture member, so TearDown empties it before
        // display goes away.
        EconomyManager::CoinServers = {&display};
        mask = GameObject::Create("LockedMask", GameObject::Create("ThirItemBtn"));
        prop = std::make_shared<BaseModel>();
        prop->Id = "200001";
        prop->IconPath = "Icons/Clothes/Upper/tee_pink";
        prop->UnlockValue = 30;

        popupObject = GameObject::Create("PaymentConfirmPopupBox");
        // These names form the paths used by the popup and by Tap, such as BacBox/ConfirmBtn, so
        // they have to change together.
        GameObject* box = GameObject::Create("BacBox", popupObject);
        GameObject::Create("IconImg", box)->AddComponent<Image>();
        GameObject::Create("UnlockValueText", box)->AddComponent<Text>();
        GameObject::Create("CancelBtn", box)->AddComponent<Button>();
        GameObject::Create("ConfirmBtn", box)->AddComponent<Button>();
        popup = popupObject->AddComponent<UIPaymentConfirmPopupBox>();
        popup->LockedMaskObj = mask;
        popup->BaseProp = prop;
    }
    void TearDown() override {
        EconomyManager::CoinServers.clear();
        DataDirFixture::TearDown();
    }

    // A list that was never created and an empty one both come back as an empty vector.
    std::vector<std::string> Unlocked() const {
        return data->DataUnlocked.UnlockedVideoItemList.value_or(std::vector<std::string>{});
    }
    // Decrypts and parses the file on disk, so it shows what was really saved and not the balance
    // held in memory.
    int StoredCoins() const { return JsonRecord::Parse<User>(Misc::AesDecrypt(Read(data->UserDataPath))).GachaCoin; }
    void Tap(const char* button) {
        PointerEventData click;
        popupObject->Find(std::string("BacBox/") + button)->GetComponent<Button>()->OnPointerClick(click);
    }

    DataManager* data = nullptr;
    CountingDisplay display;
    GameObject* mask = nullptr;
    std::shared_ptr<BaseModel> prop;
    GameObject* popupObject = nullptr;
    UIPaymentConfirmPopupBox* popup = nullptr;
};

TEST_F(PaymentConfirm, ShowDataBeforeTheStartFindsTheIconAndPrice) {
    Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);  // the shipped icon
    // No frame has run, so ShowData has to find the icon and text objects by itself.
    popup->ShowData(prop);
    EXPECT_EQ(popup->UnlockValueText()->text, "30");
    ASSERT_NE(popup->IconImg(), nullptr);
    ASSERT_NE(popup->IconImg()->sprite, nullptr);
    EXPECT_EQ(popup->IconImg()->sprite, Sprite::Load("Icons/Clothes/Upper/tee_pink"));
}

TEST_F(PaymentConfirm, PriceEqualToTheBalanceBuysThePropAndLeavesNothing) {
    // Set in memory only. The file still says 100, so reading 0 from it later proves that the
    // purchase saved the new balance.
    data->DataUser.GachaCoin = 30;
    Frames(1);
    Tap("ConfirmBtn");
    EXPECT_EQ(data->DataUser.GachaCoin, 0);
    EXPECT_EQ(StoredCoins(), 0);
    EXPECT_EQ(display.redraws, 1);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"200001"});
    EXPECT_NE(Read(data->UnlockedPath).find("200001"), std::string::npos);
    EXPECT_FALSE(popupObject->activeSelf()) << "closed, not destroyed";
    EXPECT_FALSE(popupObject->IsDestroyPending());
}

// Each case closes the popup and changes nothing: coins, file, lock and unlock list stay.
TEST_F(PaymentConfirm, ConfirmationThatCannotPayChangesNothing) {
    const struct {
        const char* name;
        int balance;
        bool withMask;
        bool withProp;
        std::vector<std::string> toasts;
    } cases[] = {
        {"balance dropped below the price", 29, true, true, {"Not enough coins: nothing was paid."}},
        {"no lock mask", 100, false, true, {}},
        {"no prop", 100, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case closed the popup, so it is opened again.
        popupObject->SetActive(true);
        data->DataUser.GachaCoin = c.balance;
        popup->LockedMaskObj = c.withMask ? mask : nullptr;
        popup->BaseProp = c.withProp ? prop : nullptr;
        popup->OnConfirmBtnClick();
        EXPECT_EQ(data->DataUser.GachaCoin, c.balance);
        // The balance above was never saved. In the first case memory holds 29 and the file 100,
        // so any save by the popup would show here.
        EXPECT_EQ(StoredCoins(), 100);
        EXPECT_TRUE(mask->activeSelf());
        EXPECT_TRUE(Unlocked().empty());
        EXPECT_EQ(display.redraws, 0);
        EXPECT_FALSE(popupObject->activeSelf());
        // Taking the toasts also empties them, so the message of the first case cannot leak into
        // the next two, which expect none.
        EXPECT_EQ(native->TakeToasts(), c.toasts) << "a refused purchase says why";
    }
}

TEST_F(PaymentConfirm, CancelClosesThePopupAndChangesNothing) {
    Frames(1);
    Tap("CancelBtn");
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_EQ(data->DataUser.GachaCoin, 100);
    EXPECT_TRUE(mask->activeSelf());
}

// A purchase whose unlock cannot be written takes no coins and keeps the lock.
TEST_F(PaymentConfirm, AnUnlockThatCannotBeSavedTakesNoCoins) {
    std::filesystem::remove(data->UnlockedPath);
    // A directory that is not empty now occupies the path of the unlock file, so writing a file
    // there fails. With 100 coins against a price of 30, that failure is the only thing that stops
    // the purchase.
    std::filesystem::create_directories(std::filesystem::path(data->UnlockedPath) / "blocked");
    popup->OnConfirmBtnClick();
    EXPECT_EQ(data->DataUser.GachaCoin, 100);
    EXPECT_EQ(StoredCoins(), 100);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(Unlocked().empty());
    ExpectErrorLogged("not paid: nothing saved (unlockprop)");
    EXPECT_EQ(native->TakeToasts(), std::vector<std::string>{"fail to save data"});
    EXPECT_FALSE(popupObject->activeSelf());
}

}  // namespace
