// A child process saves every player file in a tight loop through the real save calls while
// this process SIGKILLs it at random moments. After each kill a fresh start must read every
// file, each holding the last version the child finished saving or the one it was writing.
// The same holds for a collection slot, whose outfit and picture must also be of one save.
// LUMIDOLL_KILLS sets the number of kills (`make soak` runs 1000), LUMIDOLL_KILL_SEED replays a run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "KillFixture.h"
#include "collection/TemplateServer.h"
#include "platform/io/Files.h"
#include "platform/io/PlayerPrefs.h"

namespace {

constexpr int OutfitsInCollection = 8;
constexpr std::size_t SavedPlaces = 5;  // the four player files and the key-value store

class KillTest : public KillFixture {
protected:
    std::string PrefsFile() const { return (data / "prefs.sqlite").string(); }

    // Runs `saveUntilKilled(reportTo)` in a child and SIGKILLs it after `micros`; `finished` is
    // the last version the child reported done, or -1.
    static void KillSavingChild(const std::function<void(int)>& saveUntilKilled, long micros, int& finished) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            saveUntilKilled(report[1]);
            ::_exit(2);
        }
        ::close(report[1]);
        ::usleep(static_cast<useconds_t>(micros));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child ended by itself";
        finished = -1;
        for (int version = 0; ::read(report[0], &version, sizeof version) == sizeof version;) finished = version;
        ::close(report[0]);
    }

    // One save round: each file and the key-value store get the round's number, then are saved.
    static void SaveRound(DataManager& manager, int version) {
        const std::string mark = std::to_string(version);
        manager.DataUser.GachaCoin = version;
        auto& videos = EnsureList(manager.DataUnlocked.UnlockedVideoItemList);
        if (videos.empty()) videos.push_back(mark);
        videos.back() = mark;
        auto skin =
            manager.LateTemplate.Skin ? std::make_shared<SkinModel>(*manager.LateTemplate.Skin) : std::make_shared<SkinModel>();
        skin->Name = mark;
        manager.LateTemplate.Skin = skin;
        manager.DataTemplateLibrary.TemplateList = std::vector<Template>(OutfitsInCollection, manager.LateTemplate);
        manager.SaveUserData();
        manager.SaveUnlocked();
        manager.SaveLateTemplate(manager.LateTemplate);
        manager.SaveTemplateLibrary();
        PlayerPrefs::SetInt("KillTestRound", version);
    }

    // Saves one round after another until killed; reports each finished round.
    [[noreturn]] static void SaveRoundsUntilKilled(int reportTo, int fromVersion, void (*save)(DataManager&, int)) {
        try {
            for (int version = fromVersion;; ++version) {
                save(*DataManager::Instance, version);
                if (::write(reportTo, &version, sizeof version) != sizeof version) ::_exit(3);
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "saving failed: %s\n", error.what());
        }
        ::_exit(2);
    }

    // The round each file holds, read by a fresh start; -1 for a file it could not read.
    struct Found {
        std::vector<int> versions;
        bool unreadable = false;
    };

    Found StartAndRead() {
        PlayerPrefs::Open(PrefsFile());
        DataManager& manager = Restart();
        Found found;
        found.unreadable = manager.IsException || TakeLog().find("unreadable") != std::string::npos;
        auto number = [](const NullableString& text) { return text ? std::atoi(text->c_str()) : -1; };
        const auto& outfits = ItemsOf(manager.DataTemplateLibrary.TemplateList);
        const bool wholeCollection = outfits.size() == OutfitsInCollection && outfits.front().Skin && outfits.back().Skin &&
                                     outfits.front().Skin->Name == outfits.back().Skin->Name;
        found.versions = {
            manager.DataUser.GachaCoin,
            ItemsOf(manager.DataUnlocked.UnlockedVideoItemList).empty()
                ? -1
                : std::atoi(manager.DataUnlocked.UnlockedVideoItemList->back().c_str()),
            manager.LateTemplate.Skin ? number(manager.LateTemplate.Skin->Name) : -1,
            wholeCollection ? number(outfits.front().Skin->Name) : -1,
            PlayerPrefs::GetInt("KillTestRound", -1),
        };
        PlayerPrefs::Close();  // a connection must not cross the next fork
        return found;
    }
};

TEST_F(KillTest, EveryFileSurvivesAKillAtAnyMoment) {
    const int kills = FromEnvironment("LUMIDOLL_KILLS", 50);
    const unsigned seed = static_cast<unsigned>(FromEnvironment("LUMIDOLL_KILL_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("LUMIDOLL_KILL_SEED=" + std::to_string(seed));

    // Round 0 is saved from the files the first start leaves. Its length sets the range of the
    // kill moments, so that they fall all over a round, whatever the disk's speed.
    PlayerPrefs::Open(PrefsFile());
    DataManager& manager = StartDataManager();
    const auto started = std::chrono::steady_clock::now();
    SaveRound(manager, 0);
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    PlayerPrefs::Close();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, 3 * round.count());

    // Each file's version may only move forward: at least what it held when last read and the
    // last round the child finished, at most the round it was writing.
    std::vector<int> oldest(SavedPlaces, 0);
    int unreadable = 0, lost = 0, mixedRounds = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int first = *std::max_element(oldest.begin(), oldest.end()) + 1;
        int finished = -1;  // the last round the child reported done, if any
        ASSERT_NO_FATAL_FAILURE(KillSavingChild(
            [&](int reportTo) {
                PlayerPrefs::Open(PrefsFile());
                SaveRoundsUntilKilled(reportTo, first, SaveRound);
            },
            moment(random), finished));
        const int newest = std::max(finished + 1, first);

        const Found found = StartAndRead();
        bool torn = found.unreadable, behind = false;
        for (std::size_t file = 0; file < SavedPlaces; ++file) {
            const int version = found.versions[file];
            torn = torn || version < 0 || version > newest;
            behind = behind || (version >= 0 && version < std::max(oldest[file], finished));
            if (version >= 0) oldest[file] = version;
        }
        const bool mixed =
            std::adjacent_find(found.versions.begin(), found.versions.end(), std::not_equal_to<>()) != found.versions.end();
        unreadable += torn;
        lost += behind;
        mixedRounds += mixed;
    }

    std::printf("kills: %d, unreadable: %d, lost: %d\n", kills, unreadable, lost);
    std::printf("kills that left the files at different rounds: %d\n", mixedRounds);
    EXPECT_EQ(unreadable, 0);
    EXPECT_EQ(lost, 0);
}

// A collection slot saved again and again: outfit N with a picture marked N, as the collection
// saves them (the picture staged, then the outfit list written, then the picture moved in).
class CollectionKillTest : public KillTest {
protected:
    static constexpr int Slot = 3;

    static void SaveSlot(DataManager& manager, int version) {
        Template outfit = manager.InitialTemplate.Clone();
        auto skin = std::make_shared<SkinModel>(*outfit.Skin);
        skin->Name = std::to_string(version);
        outfit.Skin = skin;
        std::vector<unsigned char> picture(64 * 1024, 0);
        const std::string mark = "version " + std::to_string(version) + ";";
        std::copy(mark.begin(), mark.end(), picture.begin());
        const std::string staged = TemplateServer::imagePath() + "/" + TemplateServer::StagedPictureName(Slot, outfit);
        File::WriteAllBytes(staged, picture);
        TemplateServer::CommitSlot(Slot, outfit, staged);
    }

    // The number a text is made of, or -1.
    static int Number(const std::string& text) {
        int value = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc{} && end == text.data() + text.size() ? value : -1;
    }

    struct SlotFound {
        int outfit = -1, picture = -1;
        bool leftovers = false;
    };

    // What a fresh start shows in the slot, after the collection has looked for unfinished saves.
    SlotFound StartAndReadSlot() {
        DataManager& manager = Restart();
        TemplateServer::RecoverSlotSaves();
        SlotFound found;
        const auto& outfits = ItemsOf(manager.DataTemplateLibrary.TemplateList);
        if (outfits.size() > Slot && outfits[Slot].Skin && outfits[Slot].Skin->Name)
            found.outfit = Number(*outfits[Slot].Skin->Name);
        const auto bytes = File::ReadAllBytes(TemplateServer::imagePath() + "/TemplatePic" + std::to_string(Slot) + ".png");
        const std::string head(bytes.begin(), bytes.begin() + static_cast<long>(std::min<std::size_t>(bytes.size(), 32)));
        if (head.starts_with("version ")) found.picture = Number(head.substr(8, head.find(';') - 8));
        found.leftovers = !Directory::GetFiles(TemplateServer::imagePath(), "*.next").empty();
        return found;
    }
};

TEST_F(CollectionKillTest, ASlotIsAlwaysAsItWasOrFullyNew) {
    const int kills = FromEnvironment("LUMIDOLL_KILLS", 50);
    const unsigned seed = static_cast<unsigned>(FromEnvironment("LUMIDOLL_KILL_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("LUMIDOLL_KILL_SEED=" + std::to_string(seed));

    DataManager& manager = StartDataManager();
    const auto started = std::chrono::steady_clock::now();
    SaveSlot(manager, 0);
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, 3 * round.count());

    int oldest = 0, mixed = 0, lost = 0, leftovers = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int first = oldest + 1;
        int finished = -1;
        ASSERT_NO_FATAL_FAILURE(
            KillSavingChild([&](int reportTo) { SaveRoundsUntilKilled(reportTo, first, SaveSlot); }, moment(random), finished));
        const SlotFound found = StartAndReadSlot();
        mixed += found.outfit != found.picture;
        lost += found.outfit < std::max(oldest, finished) || found.outfit > std::max(finished + 1, first);
        leftovers += found.leftovers;
        oldest = std::max(oldest, found.outfit);
    }

    std::printf("kills: %d, outfit and picture of different saves: %d, lost: %d\n", kills, mixed, lost);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(leftovers, 0);
}

}  // namespace
