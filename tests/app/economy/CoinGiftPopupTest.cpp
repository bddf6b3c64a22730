/*
 * Tests what a coin gift pays, through the popup's collect, double and video buttons and through
 * the floating gift that opens it. The fixture fixes the clock, installs a scripted ad provider
 * and replaces the game screen's gift button with a probe that counts countdown restarts. A
 * payment shows in the coins in play, in the encrypted record on disk and, where it uses up the
 * period, in the spawn time kept in PlayerPrefs. Coins are paid at the tap, while the popup stays
 * open until their animation ends, so tests run 60 frames before they expect it gone.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/character/CharacterFixture.h"
#include "data/Misc.h"
#include "economy/ads/AdManager.h"
#include "economy/gifts/CoinGift.h"
#include "economy/gifts/GiftManager.h"
#include "economy/gifts/IGiftButton.h"
#include "economy/gifts/TextTimer.h"
#include "economy/gifts/UIPopupBoxAd.h"
#include "platform/core/Clock.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/services/AdProvider.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/services/ScriptedAdProvider.h"
#include "screens/game/UIGame.h"

namespace {
using namespace std::chrono;

// Stands in for the game screen's gift button: counts the countdown restarts.
class GiftButtonProbe : public Component, public IGiftButton {
public:
    int restarts = 0;
    void RecoverOrStartTextTimer() override { ++restarts; }
};

class CoinGiftPopupTest : public CharacterFixture {
protected:
    const UtcTime noon = *Clock::ParseIso8601("2026-12-24T12:00:00Z");

    void SetUp() override {
        // The clock, the empty preferences and the ad provider are in place before the base
        // fixture's set-up, so whatever that starts already finds them.
        Clock::Set(noon);
        PlayerPrefs::DeleteAll();
        auto provider = std::make_unique<ScriptedAdProvider>();
        // Only a borrowed pointer: the provider is handed over on the next line, and this stays
        // valid until TearDown installs another.
        sdk = provider.get();
        AdProvider::Install(std::move(provider));
        CharacterFixture::SetUp();
        GameObject::Create("AdManager")->AddComponent<AdManager>();
        // The probe stands in for the game screen's own gift button.
        GameObject::Destroy(GamePanel().GetComponent<UIGame>());
        probe = GamePanel().AddComponent<GiftButtonProbe>();
        Frames(1);
    }
    void TearDown() override {
        // The game goes first, while its ad provider, preferences and fixed clock are still there.
        CharacterFixture::TearDown();
        AdProvider::Install(nullptr);
        PlayerPrefs::DeleteAll();
        Clock::UseSystem();
    }

    static GameObject& Canvas() {
        for (const auto& root : World::Instance().roots())
            if (root->name == "Canvas") return *root;
        throw std::logic_error("no game screen canvas");
    }
    static GameObject& GamePanel() { return *Canvas().Find("GamePanel"); }
    static UIPopupBoxAd& OpenPopup() {
        GameObject* popup = Prefab::Instantiate("Prefabs/AdPopupBox", &Canvas());
        Frames(1);
        return *popup->GetComponent<UIPopupBoxAd>();
    }
    static int Popups() {
        int open = 0;
        // Each comparison adds 0 or 1. Only direct children of the canvas are counted, which is
        // where OpenPopup puts its popups.
        for (const auto& child : Canvas().childList()) open += child->GetComponent<UIPopupBoxAd>() != nullptr;
        return open;
    }
    void WatchVideo() {
        // The reward is reported before the video closes, and the frame after that lets the game
        // act on it.
        sdk->Earn();
        sdk->Close();
        Frames(1);
    }
    int Coins() const { return Data().DataUser.GachaCoin; }
    int StoredCoins() const {
        // Reads, decrypts and parses the file itself, so it shows what was really saved and not
        // the record in memory.
        std::ifstream file(Data().UserDataPath);
        const std::string cipher((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return JsonRecord::Parse<User>(Misc::AesDecrypt(cipher)).GachaCoin;
    }
    static RecordingNativeSide& Native() { return *static_cast<RecordingNativeSide*>(NativeSide::Installed()); }

    ScriptedAdProvider* sdk = nullptr;
    GiftButtonProbe* probe = nullptr;
};

TEST_F(CoinGiftPopupTest, CollectPaysFiveStartsThePeriodAndClosesWhenTheCoinsHaveLeft) {
    const int before = Coins();
    UIPopupBoxAd& popup = OpenPopup();
    EXPECT_EQ(popup.Price, 5);
    popup.OnGetBtnClick();
    EXPECT_EQ(Coins(), before + 5);
    // The clock stands still, so the stored time can be compared exactly with the present one.
    EXPECT_EQ(PlayerPrefs::GetString(TextTimer::SpawnTimeKey), Clock::FormatIso8601(Clock::UtcNow()));
    EXPECT_EQ(probe->restarts, 1);
    EXPECT_EQ(Popups(), 1);
    Frames(60);
    EXPECT_EQ(Popups(), 0);
}

// Saved when the tap pays, animated after: the record holds the coins and the store the period
// before the first coin has left.
TEST_F(CoinGiftPopupTest, TheGiftIsStoredWhenTappedNotWhenItsCoinsLand) {
    const int before = Coins();
    OpenPopup().OnGetBtnClick();
    // No frame has run since the tap, so the save must have happened inside the click handler.
    EXPECT_EQ(StoredCoins(), before + 5);
    EXPECT_TRUE(PlayerPrefs::HasKey(TextTimer::SpawnTimeKey));
}

// The record's folder cannot be written while the key-value store can: the gift that could
// not be saved pays nothing, spends no period and says so.
TEST_F(CoinGiftPopupTest, AGiftThatCannotBeSavedPaysNothingAndSaysSo) {
    const int before = Coins();
    // A plain file where the folder was makes every path below it impossible to write, while the
    // preferences still work.
    std::filesystem::remove_all(Data().DataDir);
    std::ofstream(Data().DataDir) << "a file where the record's folder was";
    // Discards earlier toasts, so that the list checked below holds only the one from this tap.
    Native().TakeToasts();
    ExpectErrorLogged("not paid: nothing saved (boxGet1)");
    UIPopupBoxAd& popup = OpenPopup();
    popup.OnGetBtnClick();
    Frames(60);
    EXPECT_EQ(Coins(), before) << "the screen shows what is stored";
    EXPECT_FALSE(PlayerPrefs::HasKey(TextTimer::SpawnTimeKey)) << "the period is not spent";
    EXPECT_EQ(probe->restarts, 0);
    EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{"fail to save data"});
    EXPECT_EQ(Popups(), 1) << "the gift stays to be taken or closed";
    std::filesystem::remove(Data().DataDir);
}

TEST_F(CoinGiftPopupTest, DoubleNeedsAVideoAndPaysTenWhileClosingPaysNothing) {
    const int before = Coins();
    UIPopupBoxAd& popup = OpenPopup();
    popup.OnDoubleRewardBtnClick();  // no video loaded: only the toast
    EXPECT_EQ(Coins(), before);
    sdk->LoadOk();
    popup.OnDoubleRewardBtnClick();
    WatchVideo();
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_EQ(probe->restarts, 1);

    // Forgets the period of the double reward, so that the last check on this key speaks of
    // closing alone.
    PlayerPrefs::DeleteKey(TextTimer::SpawnTimeKey);
    OpenPopup().OnCloseBtnClick();
    Frames(1);
    EXPECT_EQ(Coins(), before + 10);
    EXPECT_FALSE(PlayerPrefs::HasKey(TextTimer::SpawnTimeKey));
    EXPECT_EQ(probe->restarts, 1);
}

TEST_F(CoinGiftPopupTest, TheGiftIsPaidOnceWhateverIsTappedWhileItsCoinsFly) {
    struct Case {
        const char* name;
        bool doubled;  // the first payment is the video's double, else a plain collect
        int paid;
    };
    for (const Case& c : {Case{"collect, collect again", false, 5}, Case{"double, then collect", true, 10}}) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, as the second one starts with the coins the first has paid.
        const int before = Coins();
        UIPopupBoxAd& popup = OpenPopup();
        if (c.doubled) {
            sdk->LoadOk();
            popup.OnDoubleRewardBtnClick();
            WatchVideo();
        } else {
            popup.OnGetBtnClick();
        }
        // Tapped at once and again a frame later, both while the popup is still open; neither tap
        // may add to the first payment.
        popup.OnGetBtnClick();
        Frames(1);
        popup.OnGetBtnClick();
        Frames(60);
        EXPECT_EQ(Coins(), before + c.paid);
        EXPECT_EQ(Popups(), 0);
    }
}

TEST_F(CoinGiftPopupTest, AFloatingGiftLeftAloneGoesAfterTenSecondsAndTheNextComesLater) {
    GiftManager& gifts = *Singleton<GiftManager>::Instance();
    gifts.GiftBlueprint = "Prefabs/CoinGift";
    GameObject* point = GameObject::Create("GiftPoint", &GamePanel());
    // With a single place to spawn at, the child count of this point tells whether a gift is out.
    gifts.SpawnPos = {point};
    gifts.StartSpawnTimer();
    Clock::Advance(minutes(2));
    Frames(1);
    ASSERT_EQ(point->childCount(), 1);
    // Brackets the ten seconds at 60 frames each: after 599 more frames the gift is still there,
    // and after 601 it is gone.
    Frames(60 * 10 - 1);
    EXPECT_EQ(point->childCount(), 1);
    Frames(2);
    EXPECT_EQ(point->childCount(), 0);
    // The timer must be running again once the gift has left, or the next two minutes would bring
    // none.
    EXPECT_TRUE(gifts.SpawnTimer->Enabled());
    Clock::Advance(minutes(2));
    Frames(1);
    EXPECT_EQ(point->childCount(), 1);
}

TEST_F(CoinGiftPopupTest, ATappedGiftIsTakenWithAVideoWithoutRestartingThePeriod) {
    Singleton<GiftManager>::Instance()->GiftBlueprint = "Prefabs/CoinGift";
    // Created directly, without waiting for the spawn timer.
    GameObject* gift = Prefab::Instantiate("Prefabs/CoinGift", &GamePanel());
    Frames(1);
    gift->GetComponent<CoinGift>()->OnClickGift();
    Frames(1);
    ASSERT_EQ(Popups(), 1);
    const int before = Coins();
    sdk->LoadOk();
    // The gift opened this popup itself, so it has to be looked up among the canvas's children.
    for (const auto& child : Canvas().childList())
        if (auto* popup = child->GetComponent<UIPopupBoxAd>()) popup->OnAdBtnClick();
    WatchVideo();
    Frames(1);
    EXPECT_EQ(Coins(), before + 5);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(GamePanel().Find("CoinGift"), nullptr);
    // The same five coins from the collect button would have stored a spawn time and restarted the
    // countdown once; the floating gift does neither.
    EXPECT_FALSE(PlayerPrefs::HasKey(TextTimer::SpawnTimeKey));
    EXPECT_EQ(probe->restarts, 0);
}
}  // namespace
