/*
 * Exercises services that the game's screens share: singleton look-up, notices and common events,
 * sound effects, sign-in dates, first-time flags, the rule for showing gifts and the log file. The
 * tests prepare the state these services read, such as stored preferences, the clock, the player
 * record and the objects in the World, and then ask for the answer. The clock and the current game
 * screen are static state that outlives a test, so tests that change them hand the clock back to
 * the system or clear the screen at the end.
 */
#include <gtest/gtest.h>

#include <any>

#include "DataDirFixture.h"
#include "data/AudioManager.h"
#include "data/EventManager.h"
#include "data/GameLogger.h"
#include "data/GameManager.h"
#include "data/GameScreenState.h"
#include "platform/audio/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/Singleton.h"
#include "platform/io/PlayerPrefs.h"

namespace {

using SharedServices = DataDirFixture;

int CountObjectsNamed(const std::string& name) {
    int count = 0;
    for (GameObject* object : World::Instance().AllObjects()) count += object->name == name;
    return count;
}

TEST_F(SharedServices, SingletonCreatesOneNamedObjectAndFindsExistingOnes) {
    GameManager* first = Singleton<GameManager>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Singleton of GameManager");
    EXPECT_EQ(Singleton<GameManager>::Instance(), first);
    EXPECT_EQ(CountObjectsNamed("Singleton of GameManager"), 1);

    GameObject::Destroy(first->gameObject());
    // The step lets the World carry out the destroy, so that the old manager is gone before a new
    // one is placed.
    World::Instance().Step(0);
    auto* placed = GameObject::Create("Managers")->AddComponent<GameManager>();
    // A manager already in the World is found whatever its object is called, and no second object
    // is created for it.
    EXPECT_EQ(Singleton<GameManager>::Instance(), placed);
    EXPECT_EQ(CountObjectsNamed("Singleton of GameManager"), 0);
}

TEST_F(SharedServices, EventManagerDeliversNoticesAndCommonEvents) {
    auto& events = EventManager::Instance();
    EXPECT_EQ(&events, &EventManager::Instance());

    std::vector<std::string> heard;
    events.RegisterNotice("coins", [&](const std::any&, const std::vector<std::any>&) { heard.push_back("old"); });
    // A notice name has one handler: registering it again replaces the first, so "old" is never
    // heard.
    events.RegisterNotice("coins", [&](const std::any& sender, const std::vector<std::any>& args) {
        heard.push_back(std::any_cast<std::string>(sender) + ":" + std::to_string(std::any_cast<int>(args.at(0))));
    });
    // The sender is wrapped in std::string because the handler casts it back to exactly that type.
    // A bare literal would be stored as a char pointer, and the cast would throw
    // std::bad_any_cast.
    events.SendNotice("coins", std::string("gift"), {25});
    EXPECT_EQ(heard, std::vector<std::string>{"gift:25"});

    TakeLog();
    // Sending a notice without a handler is only logged.
    events.SendNotice("nobody listens", std::string("gift"), {});
    EXPECT_NE(TakeLog().find("No notice of nobody listens"), std::string::npos);
    // An empty delegate counts as registered, and sending to it must do nothing.
    events.RegisterNotice("empty", AJDelegate{});
    events.SendNotice("empty", {}, {});

    heard.clear();
    // Common events go to all subscribers, here a before b. The returned number is the handle
    // needed to unsubscribe.
    int a = events.SubscribeCommonEvent([&](const std::any&, const std::vector<std::any>&) { heard.push_back("a"); });
    int b = events.SubscribeCommonEvent(
        [&](const std::any&, const std::vector<std::any>& args) { heard.push_back(std::to_string(args.size()) + " args"); });
    events.NotifyCommonEvent(std::string("UIGame"), {1, 2});
    EXPECT_NE(TakeLog().find("Notify from UIGame"), std::string::npos);
    events.UnsubscribeCommonEvent(a);
    // Only b is left, so this call adds "0 args" alone. The log names a string sender by its text
    // and an object sender by its name.
    events.NotifyCommonEvent(GameObject::Create("Sender"), {});
    EXPECT_NE(TakeLog().find("Notify from Sender"), std::string::npos);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "2 args", "0 args"}));
    events.UnsubscribeCommonEvent(b);
}

// The handler owns state that a re-registration destroys: the running call must not use it freed.
TEST_F(SharedServices, ANoticeHandlerMayRegisterItsNoticeAgainWhileItRuns) {
    auto& events = EventManager::Instance();
    std::vector<std::string> heard;
    auto words = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"first"});
    events.RegisterNotice("again", [&events, &heard, words](const std::any&, const std::vector<std::any>&) {
        events.RegisterNotice("again", [&heard](const std::any&, const std::vector<std::any>&) { heard.push_back("second"); });
        heard.push_back(words->front());
    });
    // Leaves the handler's capture as the only owner of the words. Replacing the handler then
    // destroys them, unless the send keeps the running handler alive until it returns.
    words.reset();
    // The first send runs the old handler, which installs its successor and then still reads
    // "first"; the second send reaches the successor.
    events.SendNotice("again", {}, {});
    events.SendNotice("again", {}, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SharedServices, AudioPlaysNamedEffectsOnlyWhenEffectsAreOn) {
    // The final 0 keeps a driver already set in the environment; otherwise the dummy driver lets
    // the test run without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(Audio::Open());
    auto* object = GameObject::Create("Audio");
    auto* effects = GameObject::Create("Effects", object)->AddComponent<AudioSource>();
    auto* music = GameObject::Create("Music", object)->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("Audio/bgm");
    music->loop = true;
    music->Play();
    auto* audio = object->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance, audio);
    audio->AudioEffects = {AudioClip::Load("Audio/effect_button"), AudioClip::Load("Audio/audio_coin")};
    audio->EffectSource = effects;
    audio->BgmSource = music;
    // Set to false before the first step, so the check after the step proves that starting the
    // manager switches effects on.
    audio->EffectEnabled = false;
    World::Instance().Step(0);
    EXPECT_TRUE(audio->EffectEnabled);  // every run starts with effects on
    ASSERT_TRUE(audio->EffectDic.count("audio_coin"));
    // Discards what has been played so far, so that the next check sees the effect alone.
    Audio::TakePlayed();

    audio->PlayAudioEffect("effect_button");
    EXPECT_EQ(Audio::TakePlayed(), std::vector<std::string>{"effect_button"});
    audio->EffectEnabled = false;
    // With effects off the source is still given the clip, but nothing is played.
    audio->PlayAudioEffect("audio_coin");
    EXPECT_EQ(effects->clip, audio->EffectDic.at("audio_coin"));
    EXPECT_TRUE(Audio::TakePlayed().empty());

    audio->EffectEnabled = true;
    TakeLog();
    // An unknown name is logged and plays nothing, although effects are on again.
    audio->PlayAudioEffect("effect_unknown");
    EXPECT_NE(TakeLog().find("effect_unknown"), std::string::npos);
    EXPECT_TRUE(Audio::TakePlayed().empty());

    audio->SwitchBgm(false);
    EXPECT_FALSE(music->isPlaying());
    audio->SwitchBgm(true);
    EXPECT_TRUE(music->isPlaying());
}

// The local wall clock at a given date and hour (UTC+09:00).
void SetLocalClock(const std::string& date, const std::string& time) {
    // The offset is 540 minutes and the parsed text carries the same +09:00, so the local clock
    // shows just the given date and hour. Local midnight on 2026-12-22 is 15:00 on 2026-12-21 in
    // UTC, so a rule that used the UTC date would fail the cases around midnight.
    Clock::SetLocalOffset(std::chrono::minutes(9 * 60));
    auto utc = Clock::ParseIso8601(date + "T" + time + "+09:00");
    ASSERT_TRUE(utc);
    Clock::Set(*utc);
}

struct SignCase {
    const char* name;
    int signDays;
    int signRound;
    // No value means that the "SignDate" key is not stored at all, which differs from a text that
    // is not a date.
    std::optional<std::string> signDate;
    std::string localTime;  // on 2026-12-22
    bool hasSigned;
};

class HasSigned : public DataDirFixture, public testing::WithParamInterface<SignCase> {
protected:
    void TearDown() override {
        Clock::UseSystem();
        PlayerPrefs::DeleteAll();
        DataDirFixture::TearDown();
    }
};

TEST_P(HasSigned, IsTrueOnTheDayOfTheLastSignIn) {
    const auto& c = GetParam();
    auto& manager = StartDataManager();
    manager.DataUser.SignDays = c.signDays;
    manager.DataUser.SignRound = c.signRound;
    PlayerPrefs::DeleteAll();
    if (c.signDate) PlayerPrefs::SetString("SignDate", *c.signDate);
    SetLocalClock("2026-12-22", c.localTime);
    EXPECT_EQ(Singleton<GameManager>::Instance()->HasSigned(), c.hasSigned);
}

// NeverSigned holds today's date but no days and no rounds, so a date alone is not enough.
// LaterRoundLastYear has 0 days in its round yet has signed before, and fails because the year
// differs. A date after today counts as signed. Text in another format and a day that does not
// exist both give false.
INSTANTIATE_TEST_SUITE_P(Dates, HasSigned,
                         testing::Values(SignCase{"NeverSigned", 0, 0, "2026-12-22", "12:00:00", false},
                                         SignCase{"SignedButTheDateWasLost", 3, 0, std::nullopt, "12:00:00", false},
                                         SignCase{"Yesterday", 1, 0, "2026-12-21", "00:00:01", false},
                                         SignCase{"TodayJustAfterMidnight", 1, 0, "2026-12-22", "00:00:00", true},
                                         SignCase{"TodayLateAtNight", 1, 0, "2026-12-22", "23:59:59", true},
                                         SignCase{"LaterRoundLastYear", 0, 2, "2025-12-22", "08:00:00", false},
                                         SignCase{"ClockSetBack", 1, 0, "2026-12-25", "08:00:00", true},
                                         SignCase{"NotADate", 1, 0, "22/12/2026", "08:00:00", false},
                                         SignCase{"NoSuchDay", 1, 0, "2026-02-30", "08:00:00", false}),
                         [](const auto& info) { return info.param.name; });

// A sign-in dated after today (the clock was set back) counts for today and becomes today, so
// the next calendar day can be signed when it comes.
TEST_F(HasSigned, ADateAfterTodayBecomesToday) {
    auto& manager = StartDataManager();
    manager.DataUser.SignDays = 3;
    PlayerPrefs::SetString("SignDate", "2027-01-10");
    SetLocalClock("2026-12-22", "12:00:00");
    EXPECT_TRUE(Singleton<GameManager>::Instance()->HasSigned());
    // Asking the question also rewrites the stored date. Left at 2027-01-10, it would still lie
    // after 2026-12-23, and that day would count as signed too.
    EXPECT_EQ(PlayerPrefs::GetString("SignDate"), "2026-12-22");
    SetLocalClock("2026-12-23", "00:00:01");
    EXPECT_FALSE(Singleton<GameManager>::Instance()->HasSigned());
}

TEST(SignDate, TextRoundTrips) {
    // The text holds only the date, with month and day padded to two digits, so 13:04:59 is lost
    // and the parsed hour is 0.
    LocalTime day{2027, 1, 5, 13, 4, 59};
    auto text = GameManager::FormatSignDate(day);
    EXPECT_EQ(text, "2027-01-05");
    auto parsed = GameManager::ParseSignDate(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(GameManager::FormatSignDate(*parsed), text);
    EXPECT_EQ(parsed->hour, 0);
}

TEST_F(SharedServices, IsCompleteSignClosesAFinishedRound) {
    auto& user = StartDataManager().DataUser;
    auto* game = Singleton<GameManager>::Instance();
    // A round has 15 days. At 14 the call changes nothing; at 15 it returns true and also alters
    // the record, setting the days to 0 and the round from 0 to 1. It is therefore not a plain
    // query that can be repeated.
    user.SignDays = 14;
    EXPECT_FALSE(game->IsCompleteSign());
    EXPECT_EQ(user.SignDays, 14);
    EXPECT_EQ(user.SignRound, 0);
    user.SignDays = 15;
    EXPECT_TRUE(game->IsCompleteSign());
    EXPECT_EQ(user.SignDays, 0);
    EXPECT_EQ(user.SignRound, 1);
}

TEST_F(SharedServices, FirstTimeFlagsFollowTheStore) {
    // With no keys stored, all four questions answer true; the keys set further down turn three of
    // them to false.
    PlayerPrefs::DeleteAll();
    auto* game = Singleton<GameManager>::Instance();
    EXPECT_TRUE(game->IsFirstRun());
    EXPECT_TRUE(game->IsFirstScreenshot());
    EXPECT_TRUE(game->IsFirstGachaTime());
    EXPECT_TRUE(game->IsFirstUIGameCoinGift());
    PlayerPrefs::SetInt("NextRun", 0);
    PlayerPrefs::SetInt("NextScreenshot", 1);
    PlayerPrefs::SetInt("NextGachaTime", 1);
    EXPECT_FALSE(game->IsFirstRun());  // present counts, whatever it holds
    EXPECT_FALSE(game->IsFirstScreenshot());
    EXPECT_FALSE(game->IsFirstGachaTime());
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(GameManager::TEMPLATE_MAX_COUNT, 100);
}

TEST_F(SharedServices, GiftsShowOnlyOnAnUncoveredGameScreen) {
    auto* game = Singleton<GameManager>::Instance();
    EXPECT_FALSE(game->CanDisplayGift()) << "no game screen, no gift";

    struct Screen : GameScreenState {
    } screen;
    GameScreenState::Current = &screen;
    GameObject* sign = GameObject::Create("SigninPanel");
    GameObject* guide = GameObject::Create("GuidePanel");
    screen.SignPanel = sign;
    screen.GuidePanel = guide;
    // One cover is enough to hold a gift back, be it full-screen mode, the sign-in panel or the
    // guide panel. Only the row with all three off allows it.
    struct Case {
        bool fullScreen, signShown, guideShown, canDisplay;
    } cases[] = {
        {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
        {false, false, true, false}, {true, true, true, false},
    };
    for (const auto& c : cases) {
        screen.IsFullScreenMode = c.fullScreen;
        sign->SetActive(c.signShown);
        guide->SetActive(c.guideShown);
        EXPECT_EQ(game->CanDisplayGift(), c.canDisplay) << c.fullScreen << c.signShown << c.guideShown;
    }
    // The screen is a local object, so the static pointer must be cleared before the test returns
    // and the object is gone.
    GameScreenState::Current = nullptr;
}

TEST_F(SharedServices, GameLoggerAppendsStampedLines) {
    SetLocalClock("2026-12-22", "19:30:04");
    GameLogger::Log("first");
    // 61 seconds carry the time over a minute: 19:30:04 becomes 19:31:05, so the second stamp
    // shows that the clock is read for each line.
    Clock::Advance(std::chrono::seconds(61));
    GameLogger::Log("second");
    Clock::UseSystem();
    // A line break comes before each entry instead of after it, so the file begins with an empty
    // line and ends without a break.
    EXPECT_EQ(Read(data / "game_log.txt"), "\n[2026-12-22 19:30:04]first\n[2026-12-22 19:31:05]second");
}

}  // namespace
