// Rewards played through the real game and killed at random moments while they are saved.
// Each action is a driver script run by `lumidoll --headless`: the commands that lead to it,
// the action itself, and what follows it. The game is SIGKILLed a random moment after the
// command before the action has answered; a start-up of the data folder then must find every
// store (the player record, the unlock lists, the key-value store, the collection's list and
// pictures) as it was before the action or as the whole action leaves it, never a mix.
// LUMIDOLL_KILLS sets the number of kills over all actions (`make soak` runs 1000),
// LUMIDOLL_KILL_SEED replays a run, LUMIDOLL_KILL_ACTION plays only the action of that name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "KillFixture.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Stores = std::map<std::string, std::string>;

struct Action {
    const char* name;
    std::vector<std::string> before;  // the commands that lead to the action
    std::string action;               // the one command during which the reward is saved
    std::vector<std::string> after;   // what follows: the animation, the popup closing
};

const std::vector<std::string> CloseSignIn = {"tap Canvas/GamePanel/SigninPanel/Box/CloseBtn", "wait 1"};
const std::string Today = "clock utc 2026-12-24T12:00:00Z";

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"gift",
         Join({{Today, "load-scene Main", "frames 30"}, CloseSignIn, {"tap **/GiftBoxBtn", "frames 30"}}),
         "tap **/AdPopupBox/Box/GetBtn",
         {"wait 2"}},
        {"sign-in",
         {Today, "load-scene Main", "frames 30", "tap Canvas/GamePanel/SigninPanel/Box/SigninItemsContainer/Day1/Status",
          "frames 20"},
         "tap **/GetCoinBtn",
         {"wait 2"}},
        {"double",
         {Today, "load-scene Main", "frames 30", "tap Canvas/GamePanel/SigninPanel/Box/SigninItemsContainer/Day1/Status",
          "frames 20", "ad load-ok", "tap **/GetDoubleCoinBtn", "ad earn", "ad close"},
         "frames 2",
         {"wait 2"}},
        {"buy",
         Join({{Today, "load-scene Main", "frames 30"},
               CloseSignIn,
               {"tap Canvas/Menus/ArrowBtn", "frames 20", "tap Canvas/Menus/FirMenu/Tab2", "frames 22",
                "tap Canvas/Menus/ThirPanel/Scroll View/Viewport/Content/ThirItemToggle[2]/LockedMask", "frames 15"}}),
         "tap Canvas/PaymentConfirmPopupBox/BacBox/ConfirmBtn",
         {"frames 10"}},
        {"free draw",
         Join({{Today, "load-scene Main", "frames 30"}, CloseSignIn, {"gacha open", "frames 2"}}),
         "tap **/Knob",
         {"wait 3"}},
        {"coin draw",
         Join({{Today, "prefs set NextGachaTime int 1", "prefs set TouchTimerSpawnTime string 2026-12-24T11:50:00Z",
                "load-scene Main", "frames 30"},
               CloseSignIn,
               {"gacha open", "frames 2"}}),
         "tap **/Knob",
         {"wait 3"}},
        {"video draw",
         Join({{Today, "load-scene Main", "frames 30"},
               CloseSignIn,
               {"gacha open", "frames 2", "ad load-ok", "tap **/TouchAdButton", "ad earn", "ad close"}}),
         "frames 2",
         {"wait 3"}},
        {"slot add",
         Join({{Today, "load-scene Main", "frames 30"},
               CloseSignIn,
               {"collection open", "frames 30", "tap Canvas/Menus/CollectionMenu/ScrollEndBtn", "frames 30"}}),
         "tap **/Item10/Mask/Body/TemplateBtn",
         {"frames 5"}},
    };
    return actions;
}

class GameKillTest : public KillFixture {
protected:
    // A player on a later run with 100 coins, who has not signed in today.
    void MakePlayer(const fs::path& folder) {
        RunGame(folder, {"clock utc 2026-12-23T12:00:00Z", "prefs set NextRun int 1", "load-scene Main", "frames 30",
                         "tap Canvas/GamePanel/SigninPanel/Box/CloseBtn", "wait 1", "coins set 100", "quit"});
    }

    // Runs the game on `folder` with the script; with `killAt`, SIGKILLs it that long after
    // answer number `killAfter` arrived. Answers how long each command took.
    static std::vector<Clock::duration> RunGame(const fs::path& folder, const std::vector<std::string>& lines,
                                                std::size_t killAfter = 0, std::optional<Clock::duration> killAt = {}) {
        const fs::path script = folder.string() + ".scn";
        {
            std::ofstream out(script);
            for (const std::string& line : lines) out << line << "\n";
        }
        int answers[2];
        EXPECT_EQ(::pipe(answers), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(answers[1], STDOUT_FILENO);
            ::close(answers[0]);
            ::close(answers[1]);
            std::freopen("/dev/null", "w", stderr);
            const std::string dataDir = folder.string(), scriptFile = script.string();
            ::execl(LUMIDOLL_BINARY, LUMIDOLL_BINARY, "--headless", "--seed", "7", "--data-dir", dataDir.c_str(), "--script",
                    scriptFile.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(answers[1]);
        FILE* in = ::fdopen(answers[0], "r");
        std::vector<Clock::duration> took;
        auto last = Clock::now();
        char line[1 << 16];
        bool killed = false;
        while (std::fgets(line, sizeof line, in)) {
            if (!std::string_view(line).ends_with("\n")) continue;  // the rest of a long answer
            const auto now = Clock::now();
            took.push_back(now - last);
            last = now;
            if (killAt && took.size() == killAfter) {
                std::this_thread::sleep_for(*killAt);
                ::kill(child, SIGKILL);
                killed = true;
                break;
            }
        }
        std::fclose(in);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed: " << status;
        }
        return took;
    }

    // Every store of the folder as a start-up of the game finds it.
    Stores StartAndRead(const fs::path& folder) {
        Application::SetDataPath(folder.string());
        PlayerPrefs::Open((folder / "prefs.sqlite").string());
        DataManager& manager = Restart();
        Stores stores{{"record", JsonRecord::Text(manager.DataUser)},
                      {"unlocked", JsonRecord::Text(manager.DataUnlocked)},
                      {"collection", JsonRecord::Text(manager.DataTemplateLibrary)}};
        for (const std::string& picture : Directory::GetFiles((folder / "TemplatePics").string(), "*"))
            stores["picture " + fs::path(picture).filename().string()] = Crypto::Sha256Hex(File::ReadAllText(picture));
        PlayerPrefs::Close();
        World::Instance().Clear();
        sqlite3* db = nullptr;
        sqlite3_open((folder / "prefs.sqlite").c_str(), &db);
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key;", -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW)
            stores["key " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)))] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))) + " " +
                reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        sqlite3_finalize(rows);
        sqlite3_close(db);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().filename() == "save.journal" || entry.path().extension() == ".staged")
                stores["left over " + entry.path().filename().string()] = "";
        return stores;
    }

    static void CopyFolder(const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }

    // Coins and prizes held: more than the whole action leaves is a reward paid twice.
    static int Wealth(const Stores& stores) {
        const User user = JsonRecord::Parse<User>(stores.at("record"));
        int wealth = user.GachaCoin;
        for (const auto* list : {&user.OwnedPropList, &user.OwnedLumpList})
            for (const PropRecord& record : ItemsOf(*list)) wealth += record.Count;
        return wealth;
    }
};

TEST_F(GameKillTest, EveryRewardIsSavedWholeOrNotAtAll) {
    const int kills = FromEnvironment("LUMIDOLL_KILLS", 16);
    const unsigned seed = static_cast<unsigned>(FromEnvironment("LUMIDOLL_KILL_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("LUMIDOLL_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const fs::path player = root / "player", run = root / "run";
    MakePlayer(player);

    int killed = 0, lost = 0, paidTwice = 0, undone = 0, done = 0;
    std::vector<Action> actions = Actions();
    if (const char* only = std::getenv("LUMIDOLL_KILL_ACTION"))
        std::erase_if(actions, [only](const Action& action) { return action.name != std::string_view(only); });
    ASSERT_FALSE(actions.empty()) << "no action of that name";
    for (std::size_t a = 0; a < actions.size(); ++a) {
        const Action& action = actions[a];
        SCOPED_TRACE(action.name);
        const std::vector<std::string> upTo = Join({action.before, {"quit"}});
        const std::vector<std::string> whole = Join({action.before, {action.action}, action.after, {"quit"}});
        CopyFolder(player, run);
        RunGame(run, upTo);
        const Stores before = StartAndRead(run);
        CopyFolder(player, run);
        const auto took = RunGame(run, whole);
        const Stores after = StartAndRead(run);
        CopyFolder(player, run);
        RunGame(run, Join({action.before, {action.action, "quit"}}));
        ASSERT_NE(StartAndRead(run), before) << "the action itself saves the reward";
        ASSERT_GT(took.size(), action.before.size());
        // Kill moments fall over the action's command, which saves early and animates after.
        const auto span = took[action.before.size()];
        std::uniform_int_distribution<long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(span).count());

        const int share =
            kills / static_cast<int>(actions.size()) + (static_cast<int>(a) < kills % static_cast<int>(actions.size()));
        for (int kill = 0; kill < share; ++kill) {
            CopyFolder(player, run);
            RunGame(run, whole, action.before.size(), std::chrono::microseconds(moment(random)));
            const Stores found = StartAndRead(run);
            ++killed;
            undone += found == before;
            done += found == after;
            if (found == before || found == after) continue;
            const bool twice = found.contains("record") && Wealth(found) > Wealth(after);
            (twice ? paidTwice : lost) += 1;
            for (const auto& [store, value] : found)
                if ((!before.contains(store) || before.at(store) != value) &&
                    (!after.contains(store) || after.at(store) != value))
                    ADD_FAILURE() << action.name << ": " << store << " is neither as before nor as after: " << value;
        }
    }
    std::printf("kills: %d, lost: %d, paid twice: %d\n", killed, lost, paidTwice);
    std::printf("kills that found the action not made: %d, made whole: %d\n", undone, done);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(paidTwice, 0);
}

}  // namespace
