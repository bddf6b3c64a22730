/*
 * Damages one player file at a time and checks that the game still starts, logs the file, keeps
 * the damaged bytes and can save and restart. Each DamageCase carries the file, its content and
 * the expected outcome, and one parameterised test runs them all. The cases come from a
 * handwritten list of specific faults and from DamageMatrix, which crosses four files with four
 * kinds of damage. A last test damages the same file twice to check that both copies survive.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DataDirFixture.h"
#include "data/Misc.h"

namespace fs = std::filesystem;

namespace {

// A record encrypted as the game does, but with another key.
std::string EncryptWithOtherKey(const std::string& text) {
    const unsigned char key[16] = {'n', 'o', 't', ' ', 't', 'h', 'e', ' ', 'g', 'a', 'm', 'e', 's', ' ', 'k', 'y'};
    const unsigned char iv[16] = {};
    // CBC padding adds 1 to 16 bytes, so 16 spare bytes are enough. The 81 bytes of validUser get
    // a buffer of 97: the update writes 80, the final call 16, and the resize leaves 96.
    std::string out(text.size() + 16, '\0');
    int length = 0;
    int tail = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key, iv);
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &length,
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // The final call writes the padded last block, so it must start where the update stopped.
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + length, &tail);
    EVP_CIPHER_CTX_free(context);
    out.resize(static_cast<std::size_t>(length + tail));
    // The Base64 layer is intact, so the failure comes from decryption and not from an earlier
    // step.
    return Misc::Base64Encode(out);
}

// 75 coins differ from the shipped 100, so a test can tell whether this record or the shipped one
// was used.
const std::string validUser = R"({"GachaCoin":75,"SignDays":2,"SignRound":1,"OwnedPropList":[],"OwnedLumpList":[]})";

struct DamageCase {
    const char* name;
    const char* file;  // below the data directory
    // Called in the test body, so the content is built when the case runs and not when the cases
    // are registered.
    std::function<std::string()> content;
    const char* logged;     // what the start-up log must mention
    int coinsAfterStartUp;  // the shipped record has 100
    // The value IsException must have after the first start; it is true for the
    // TemplateLibrary.json cases.
    bool collectionException;
};

// DataDirFixture is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class DamagedFile : public DataDirFixture, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, StartsLosesNothingAndLogsIt) {
    const auto& c = GetParam();
    const fs::path file = data / c.file;
    const std::string damaged = c.content();
    // The damage must be on disk before StartDataManager, whose log and data are checked next.
    Write(file, damaged);

    auto& manager = StartDataManager();
    const std::string log = TakeLog();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_NE(log.find(file.string()), std::string::npos) << log;
    // Damaged records fall back to 100 coins. RecordNegativeCoins is the exception: its -40 is
    // loaded as it stands and only logged.
    EXPECT_EQ(manager.DataUser.GachaCoin, c.coinsAfterStartUp);
    EXPECT_EQ(manager.IsException, c.collectionException);
    EXPECT_FALSE(ItemsOf(manager.DataSignItems.SignItemList).empty());

    // Play on and save everything: the damaged bytes stay on disk, in place or kept aside.
    manager.DataUnlocked.UnlockedVideoItemList->push_back("200001");
    // The added video id gives the restart below something to find. Saving everything is the
    // moment when damaged bytes could be overwritten.
    manager.SaveUnlocked();
    manager.SaveTemplateLibrary();
    manager.SaveLateTemplate(manager.InitialTemplate);
    manager.SaveUserData("signin");
    manager.SaveUserData("boxGet");

    const fs::path kept = file.string() + ".unreadable";
    // Either outcome will do, but the bytes must match exactly, so a shortened or re-encoded copy
    // fails.
    const bool inPlace = Read(file) == damaged;
    const bool keptAside = fs::exists(kept) && Read(kept) == damaged;
    EXPECT_TRUE(inPlace || keptAside);
    // The game's own log keeps what start-up found, for support to read.
    const std::string gameLog = Read(data / "game_log.txt");
    EXPECT_NE(gameLog.find(file.string()), std::string::npos) << gameLog;
    if (keptAside) {
        // The note about keeping a copy is required only if a copy was made.
        EXPECT_NE(gameLog.find("kept the unreadable " + file.string()), std::string::npos) << gameLog;
    }

    // The next run starts from what was saved.
    auto& next = Restart();
    EXPECT_EQ(ItemsOf(next.DataUnlocked.UnlockedVideoItemList), std::vector<std::string>{"200001"});
    // For the collection cases this turns from true to false, so the save must have left a
    // readable collection.
    EXPECT_FALSE(next.IsException);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, DamagedFile,
    testing::Values(
        DamageCase{"RecordTruncated", "Data/vbtufbse.aj",
                   [] {
                       // The 81 bytes encrypt to 96, which is 128 Base64 characters. Half of that,
                       // 64 characters, decodes to 48 bytes or three full blocks, so the text
                       // still passes as Base64 and fails only in decryption.
                       auto c = Misc::AesEncrypt(validUser);
                       return c.substr(0, c.size() / 2);
                   },
                   "cannot decrypt", 100, false},
        DamageCase{"RecordNotBase64", "Data/vbtufbse.aj", [] { return std::string("{\"GachaCoin\":99999}"); }, "not Base64", 100,
                   false},
        DamageCase{"RecordWrongKey", "Data/vbtufbse.aj", [] { return EncryptWithOtherKey(validUser); }, "cannot decrypt", 100,
                   false},
        DamageCase{"RecordNotJson", "Data/vbtufbse.aj", [] { return Misc::AesEncrypt("GachaCoin=75"); }, "not JSON", 100, false},
        DamageCase{"RecordUnknownKey", "Data/vbtufbse.aj", [] { return Misc::AesEncrypt(R"({"GachaCoin":75,"Gems":3})"); },
                   "\"Gems\"", 100, false},
        DamageCase{"RecordWrongKind", "Data/vbtufbse.aj", [] { return Misc::AesEncrypt(R"({"GachaCoin":"75"})"); },
                   "\"GachaCoin\"", 100, false},
        DamageCase{"RecordNegativeCoins", "Data/vbtufbse.aj", [] { return Misc::AesEncrypt(R"({"GachaCoin":-40})"); },
                   "-40 coins", -40, false},
        DamageCase{"UnlockedNotJson", "Unlocked.json", [] { return std::string("[\"200001\""); }, "not JSON", 100, false},
        DamageCase{"UnlockedUnknownKey", "Unlocked.json", [] { return std::string(R"({"Videos":[]})"); }, "\"Videos\"", 100,
                   false},
        DamageCase{"UnlockedWrongKind", "Unlocked.json", [] { return std::string(R"({"UnlockedVideoItemList":"200001"})"); },
                   "\"UnlockedVideoItemList\"", 100, false},
        DamageCase{"CollectionTruncated", "TemplateLibrary.json", [] { return std::string(R"({"TemplateList":[{"Skin":)"); },
                   "not JSON", 100, true},
        DamageCase{"CollectionWrongKind", "TemplateLibrary.json",
                   [] { return std::string(R"({"TemplateList":[{"Skin":{"UnlockType":null}}]})"); },
                   "\"TemplateList[0].Skin.UnlockType\"", 100, true},
        DamageCase{"LastOutfitUnknownKey", "LateTemplate.json", [] { return std::string(R"({"Hat":null})"); }, "\"Hat\"", 100,
                   false}),
    [](const auto& info) { return info.param.name; });

// Every player file under the damage a lost write or a failing disk leaves: nothing at all,
// blocks of zeros where the text was, junk after a whole record, a control byte in the middle.
std::vector<DamageCase> DamageMatrix() {
    struct PlayerFile {
        const char* name;
        const char* file;
        std::function<std::string()> whole;
        int coinsAfterStartUp;
        bool collectionException;
    };
    // Static because the cases capture these elements by reference and run after this function has
    // returned; the same goes for damages.
    static const PlayerFile files[] = {
        {"Record", "Data/vbtufbse.aj", [] { return Misc::AesEncrypt(validUser); }, 100, false},
        {"Unlocked", "Unlocked.json", [] { return std::string(R"({"UnlockedVideoItemList":["200001"]})"); }, 100, false},
        {"LastOutfit", "LateTemplate.json", [] { return std::string(R"({"UnitList":[],"Skin":null})"); }, 100, false},
        {"Collection", "TemplateLibrary.json", [] { return std::string(R"({"TemplateList":[]})"); }, 100, true},
    };
    struct Damage {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        std::string (*apply)(std::string whole);
    };
    static const Damage damages[] = {
        {"Empty", [](std::string) { return std::string(); }},
        {"Zeroed", [](std::string whole) { return std::string(whole.size(), '\0'); }},
        {"JunkAfterTheEnd", [](std::string whole) { return whole + "\x01junk"; }},
        {"ControlByteInTheMiddle",
         [](std::string whole) {
             // In the collection text, 19 characters long, this replaces index 9, a letter inside
             // the key "TemplateList". In the record it lands in the Base64 text. The content must
             // not be empty here.
             whole[whole.size() / 2] = '\x01';
             return whole;
         }},
    };
    // A deque does not move its elements on push_back, so the c_str() pointers stay valid. In a
    // vector, growth would move short names and leave the earlier cases with dangling pointers.
    static std::deque<std::string> names;  // the cases point at these names
    std::vector<DamageCase> cases;
    for (const auto& file : files) {
        for (const auto& damage : damages) {
            // Joins to names such as RecordEmpty, which must be unique and free of punctuation to
            // serve as test names.
            names.push_back(std::string(file.name) + damage.name);
            cases.push_back({names.back().c_str(), file.file, [&file, &damage] { return damage.apply(file.whole()); },
                             "unreadable", file.coinsAfterStartUp, file.collectionException});
        }
    }
    return cases;
}

// A prefix of its own keeps these 16 cases apart from the EachKind ones, which run the same test
// body.
INSTANTIATE_TEST_SUITE_P(EachFileEachDamage, DamagedFile, testing::ValuesIn(DamageMatrix()),
                         [](const auto& info) { return info.param.name; });

TEST_F(DataDirFixture, SecondUnreadableCopyDoesNotReplaceTheFirst) {
    for (const char* damage : {"first damage", "second damage"}) {
        Write(data / "Unlocked.json", damage);
        // Each round needs both steps: the restart meets the damage, and the save then has to move
        // it aside. The second round finds the .unreadable name taken and must go on to
        // .unreadable.1.
        Restart().SaveUnlocked();
    }
    EXPECT_EQ(Read(data / "Unlocked.json.unreadable"), "first damage");
    EXPECT_EQ(Read(data / "Unlocked.json.unreadable.1"), "second damage");
}

}  // namespace
