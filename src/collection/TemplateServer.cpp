/*
 * Keeps the outfit list and the numbered picture files in step, so that entry i of the list
 * belongs to picture i. A slot save goes through a staged picture: its name comes from
 * StagedPictureName, the caller writes the file, and CommitSlot saves the list before renaming the
 * picture into place. The start-up methods repair what an interruption or a mismatch left behind,
 * and they depend on those names and on that order.
 */
#include "collection/TemplateServer.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "data/DataManager.h"
#include "data/PlayerSave.h"
#include "platform/core/Debug.h"
#include "platform/io/Application.h"
#include "platform/io/Durability.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"

namespace {
constexpr std::string_view StagedSuffix = ".next";
constexpr std::string_view UnlistedSuffix = ".unlisted";
// Kept-aside copies of one picture number, "<name>.unlisted" and then numbered ones.
constexpr int MaxUnlistedCopies = 100;

DataManager& Data() {
    if (!DataManager::Instance) throw std::logic_error("no data manager in the scene");
    return *DataManager::Instance;
}

// FNV-1a: the same text gives the same fingerprint in every build of the game.
std::string Fingerprint(const Template& outfit) {
    // The hash covers the outfit's JSON text. If that text changes form between the staging and
    // the next start, a pending picture no longer matches its outfit and is dropped.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : JsonRecord::Text(outfit)) hash = (hash ^ c) * 1099511628211ull;
    // A 64-bit value needs at most 16 hex digits; the zeroed seventeenth character ends the
    // string, as to_chars writes no terminator.
    char digits[17] = {};
    std::to_chars(digits, digits + 16, hash, 16);
    return digits;
}

std::string PictureName(int index) { return "TemplatePic" + std::to_string(index) + ".png"; }

// "TemplatePic12.png.<fingerprint>.next" -> 12 and the fingerprint; false for other names.
bool ParseStagedName(const std::string& name, int& index, std::string& fingerprint) {
    constexpr std::string_view prefix = "TemplatePic";
    if (!name.starts_with(prefix) || !name.ends_with(StagedSuffix)) return false;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - StagedSuffix.size();
    // Parsing stops at the first character that is no digit, so for "TemplatePic12.png.ab.next"
    // the index is 12 and end points at ".png.ab". The five characters of ".png." are checked and
    // skipped, leaving "ab".
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc{} || index < 0 || std::string_view(end, static_cast<std::size_t>(last - end)).substr(0, 5) != ".png.")
        return false;
    fingerprint.assign(end + 5, last);
    return !fingerprint.empty();
}
}

std::string TemplateServer::imagePath() { return Application::persistentDataPath() + "/TemplatePics"; }

std::vector<Template>& TemplateServer::templateList() { return EnsureList(Data().DataTemplateLibrary.TemplateList); }

std::optional<int> TemplateServer::PictureNumber(const std::string& path) {
    constexpr std::string_view prefix = "TemplatePic";
    const std::filesystem::path file(path);
    const std::string stem = file.stem().string();
    if (file.extension() != ".png" || !stem.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = std::string_view(stem).substr(prefix.size());
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Comparing the number's own text with the digits rejects other spellings:
    // "TemplatePic007.png" parses as 7, but "7" is not "007". Two files therefore cannot claim the
    // same slot number.
    if (error != std::errc{} || end != digits.data() + digits.size() || number < 0 || number > MaxPictureNumber ||
        std::to_string(number) != digits)
        return std::nullopt;
    return number;
}

namespace {
// Where slot `index`'s new picture goes; throws when the number is taken or out of range.
std::string FreePicturePath(int index) {
    if (index < 0 || index > TemplateServer::MaxPictureNumber)
        throw std::out_of_range("no outfit slot " + std::to_string(index + 1));
    const std::string picture = TemplateServer::imagePath() + "/" + PictureName(index);
    // Another slot's picture would be lost, and the numbers of two slots would meet.
    if (KindAt(picture) != PathKind::Absent)
        throw IOError("not adding outfit slot " + std::to_string(index + 1) + ": " + picture + " is there");
    return picture;
}
}  // namespace

void TemplateServer::AddTemplateImage(int index) { File::WriteAllBytes(FreePicturePath(index), BlankPicture()); }

void TemplateServer::FillMissingPictures() {
    const std::string dir = imagePath();
    if (!Directory::Exists(dir)) return;
    std::vector<bool> present;
    for (const std::string& path : Directory::GetFiles(dir, "*.png"))
        if (const auto number = PictureNumber(path)) {
            // The vector grows to the highest number found plus one. Pictures 0, 1 and 4 give five
            // entries, of which 2 and 3 are filled; with no numbered picture nothing is created.
            if (static_cast<std::size_t>(*number) >= present.size()) present.resize(static_cast<std::size_t>(*number) + 1);
            present[static_cast<std::size_t>(*number)] = true;
        }
    int filled = 0;
    for (std::size_t number = 0; number < present.size(); ++number)
        if (!present[number]) {
            AddTemplateImage(static_cast<int>(number));
            ++filled;
        }
    if (filled > 0)
        Debug::LogWarning("gave " + std::to_string(filled) +
                          " missing outfit picture(s) the blank picture, so that every slot keeps its number");
}

std::vector<unsigned char> TemplateServer::BlankPicture() {
    return File::ReadAllBytes(Application::streamingAssetsPath() + "/TemplatePic.png");
}

void TemplateServer::AddSlot(int index) {
    PlayerSave save("addslot");
    save.Picture(FreePicturePath(index), BlankPicture());
    // The outfit is appended without regard to index, so the caller must pass the list's current
    // size for the outfit and its picture to share a number.
    EnsureList(save.Collection().TemplateList).push_back(Data().InitialTemplate.Clone());
    save.Save();
}

void TemplateServer::AddTemplateData() { templateList().push_back(Data().InitialTemplate.Clone()); }

void TemplateServer::PadTemplateList(int index) {
    // A list that already reaches index is left alone; it is never shortened.
    auto& list = templateList();
    while (static_cast<int>(list.size()) < index + 1) list.push_back(Data().InitialTemplate.Clone());
}

std::string TemplateServer::StagedPictureName(int index, const Template& outfit) {
    return PictureName(index) + "." + Fingerprint(outfit) + std::string(StagedSuffix);
}

std::string TemplateServer::CommitSlot(int index, const Template& outfit, const std::string& stagedPicture) {
    // The list is the commit point: without it saved, the picture must not change either.
    if (!Data().Saves(Data().TemplateLibraryPath)) {
        // The error code overload keeps a failed removal from throwing in place of the error
        // reported below.
        std::error_code ignored;
        std::filesystem::remove(stagedPicture, ignored);
        throw IOError("the outfit collection was never loaded, so its slots are not saved");
    }
    auto& list = templateList();
    // A full copy, because both the padding and the replaced entry have to be undone if the save
    // fails.
    const std::vector<Template> before = list;
    try {
        // Saving slot 4 into a list of two pads it to five entries; 2 and 3 keep the initial
        // outfit and 4 is overwritten next.
        PadTemplateList(index);
        list[static_cast<std::size_t>(index)] = outfit.Clone();
        Data().SaveTemplateLibrary();
    } catch (...) {
        // The slot stays as it was, in memory as on disk.
        list = before;
        std::error_code ignored;
        std::filesystem::remove(stagedPicture, ignored);
        throw;
    }
    const std::string picture = imagePath() + "/" + PictureName(index);
    // The rename replaces the slot's former picture. A kill just before it leaves a staged file
    // whose fingerprint matches the saved list, and RecoverSlotSaves does this rename at the next
    // start.
    std::filesystem::rename(stagedPicture, picture);
    return picture;
}

void TemplateServer::RecoverSlotSaves() {
    const std::string dir = imagePath();
    if (!Directory::Exists(dir)) return;
    Directory::RemoveInterruptedWrites(dir);
    const auto& list = templateList();
    for (const std::string& path : Directory::GetFiles(dir, "*" + std::string(StagedSuffix))) {
        const std::string name = std::filesystem::path(path).filename().string();
        int index = -1;
        std::string fingerprint;
        // The order of the tests matters: index is meaningful only after the name has parsed, and
        // the list may be read only once index is known to lie inside it.
        const bool committed = ParseStagedName(name, index, fingerprint) && index < static_cast<int>(list.size()) &&
                               Fingerprint(list[static_cast<std::size_t>(index)]) == fingerprint;
        if (committed) {
            std::filesystem::rename(path, dir + "/" + PictureName(index));
            Debug::Log("finished the interrupted save of outfit slot " + std::to_string(index + 1));
        } else {
            // Without a matching list entry the save never reached its commit point, so the slot's
            // former picture, if there is one, stays valid.
            File::Delete(path);
            Debug::LogWarning("dropped the unfinished picture " + name + ": its outfit was never saved");
        }
    }
}

void TemplateServer::KeepUnlistedPicturesAside() {
    // A list that was never loaded cannot tell which pictures have outfits.
    if (!Data().Saves(Data().TemplateLibraryPath)) return;
    const std::string dir = imagePath();
    if (!Directory::Exists(dir)) return;
    const int listed = static_cast<int>(templateList().size());
    bool kept = false;
    for (const std::string& path : Directory::GetFiles(dir, "*.png")) {
        const auto number = PictureNumber(path);
        // Numbers count from 0, so with 12 outfits picture 11 is the last one listed and picture
        // 12 is the first to be moved.
        if (!number || *number < listed) continue;
        const std::string unlisted = path + std::string(UnlistedSuffix);
        std::string aside = unlisted;
        // Tries "<name>.unlisted", then ".1" up to ".99" after it. When all 100 names are taken,
        // aside becomes empty, which ends the loop and marks the failure.
        for (int n = 1; File::Exists(aside) && !aside.empty(); ++n)
            aside = n < MaxUnlistedCopies ? unlisted + "." + std::to_string(n) : "";
        // With an error code a failed rename is logged and the loop goes on to the remaining
        // pictures.
        std::error_code error;
        if (!aside.empty()) std::filesystem::rename(path, aside, error);
        const std::string why = ": the collection has no outfit " + std::to_string(*number + 1);
        if (aside.empty() || error) {
            const std::string problem = aside.empty() ? "it is kept aside too often already" : error.message();
            Debug::LogError("outfit picture " + path + " cannot be kept aside (" + problem + ")" + why);
            continue;
        }
        Debug::LogWarning("outfit picture " + path + " kept aside as " + aside + why);
        kept = true;
    }
    // The web build keeps its data folder only through the flush.
    if (kept) Durability::Flush();
}
