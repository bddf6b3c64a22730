#include "FuzzTargets.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/AssetRecords.h"
#include "data/CatalogueRecords.h"
#include "data/Misc.h"
#include "data/PlayerRecords.h"
#include "localisation/LocialManager.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/driver/Commands.h"
#include "platform/driver/ObjectPaths.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture2D.h"

namespace Fuzz {
namespace {

void Expect(bool holds, const char* promise) {
    if (!holds) throw Broken(promise);
}

// A small tree of clones and names the path syntax would misread, for one input; the clock
// goes back to the system's with it.
struct PathTree {
    PathTree() {
        GameObject* menu = GameObject::Create("Menu");
        for (const char* name : {"Item", "Item", "#1", "A[0]", "a/b", "", "**", "Item"}) {
            GameObject* child = GameObject::Create(name, menu);
            GameObject::Create("Item", child);
        }
        GameObject::Create("Menu");
    }
    ~PathTree() {
        World::Instance().Clear();
        Clock::UseSystem();
    }
};

// Every line is an answer: words, numbers, times and paths are read in bounded work, and every
// object a path finds prints as a path that finds it alone.
void DriverCommand(std::string_view input) {
    DriverArgs args;
    try {
        args.words = SplitCommandLine(input);
    } catch (const DriverError&) {
        return;  // an answer, not a crash
    }
    const PathTree tree;
    for (std::size_t i = 0; i < args.words.size(); ++i) {
        try {
            args.Int(i, "an int");
        } catch (const DriverError&) {}
        try {
            args.Float(i, "a float");
        } catch (const DriverError&) {}
        try {
            const double seconds = args.Number(i, "a number");
            if (std::fabs(seconds) < 1e15) Clock::Advance(std::chrono::seconds(std::llround(seconds)));
        } catch (const DriverError&) {
        } catch (const std::out_of_range&) {}
        if (const auto utc = Clock::ParseIso8601(args.words[i])) {
            try {
                Clock::Set(*utc);
            } catch (const std::out_of_range&) {}
        }
        Clock::FormatIso8601(Clock::UtcNow());
        Clock::ParseOffset(args.words[i]);
        for (GameObject* found : FindByPath(args.words[i]))
            Expect(FindByPath(PathOf(*found)) == std::vector<GameObject*>{found}, "a printed path reached another object");
    }
}

// A record file as the game reads it. Whatever the reader accepts, the writer must put back
// in a form that reads as the same record: saving a loaded file must never spoil it.
template <class T>
void RecordFile(std::string_view input) {
    T record;
    try {
        record = JsonRecord::Parse<T>(input);
    } catch (const RecordReadError&) {
        return;
    }
    const std::string written = JsonRecord::Text(record);
    T reread;
    try {
        reread = JsonRecord::Parse<T>(written);
    } catch (const RecordReadError& error) {
        throw Broken(std::string("the writer made text its reader refuses: ") + error.what());
    }
    Expect(JsonRecord::Text(reread) == written, "a record changed on its way through the writer");
}

// The player record's file text: Base64, then the cipher. Both directions must undo each other.
void AesDecrypt(std::string_view input) {
    try {
        const std::string plain = Misc::AesDecrypt(input);
        Expect(Misc::AesDecrypt(Misc::AesEncrypt(plain)) == plain, "a decrypted text did not survive encryption");
    } catch (const std::runtime_error&) {}
    Expect(Misc::Base64Decode(Misc::Base64Encode(input)) == input, "Base64 lost bytes");
    Expect(Misc::AesDecrypt(Misc::AesEncrypt(input)) == input, "the cipher lost bytes");
}

// A language file, read from a resource folder of its own as the game reads "MultiLang/<name>".
void LangFile(std::string_view input) {
    static const std::string root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumidoll-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        Directory::CreateDirectory(pattern + "/MultiLang");
        return pattern;
    }();
    std::ofstream(root + "/MultiLang/Fuzz.txt", std::ios::binary | std::ios::trunc)
        << input;  // no flush to disk: thousands a second
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(root);
    LocialManager manager;
    manager.ReadLangFile("Fuzz");
    Resources::SetRoot(previousRoot);

    // The first key of a plain line must be found with the value the format gives it.
    const std::string_view line = input.substr(0, input.find('\n'));
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || line.find('#') != std::string_view::npos) return;
    const std::string_view value = line.substr(equals + 1, line.find('=', equals + 1) - equals - 1);
    Expect(manager.GetLocialLang(line.substr(0, equals)) == std::string(value), "the first line's text was not read");
}

// An outfit picture. One whose header holds is taken at its size; a picture that then decodes
// must encode to PNG and decode to the same size, one that does not reads as clear.
void Png(std::string_view input) {
    Texture2D picture(1, 1);
    if (!picture.LoadImage({input.begin(), input.end()})) {
        Expect(picture.width() == 1 && picture.height() == 1, "a refused picture changed the texture");
        return;
    }
    std::vector<std::uint8_t> png;
    try {
        png = picture.EncodeToPNG();
    } catch (const std::runtime_error&) {
        Expect(picture.GetPixel(0, 0) == Color::Clear(), "a damaged picture showed pixels");
        return;
    }
    Texture2D again(1, 1);
    Expect(again.LoadImage(png), "an encoded picture did not decode");
    Expect(again.width() == picture.width() && again.height() == picture.height(), "a picture changed size");
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"driver_command", DriverCommand},
        {"user", RecordFile<User>},
        {"unlocked", RecordFile<Unlocked>},
        {"template", RecordFile<Template>},
        {"template_library", RecordFile<TemplateLibrary>},
        {"summary", RecordFile<JsonPropData>},
        {"items", RecordFile<Items>},
        {"props", RecordFile<Props>},
        {"lumps", RecordFile<Lumps>},
        {"sign_items", RecordFile<SignItems>},
        {"color_lump", RecordFile<ColorLump>},
        {"eye_color_lump", RecordFile<EyeColorLump>},
        {"composition", RecordFile<Composition>},
        {"pose", RecordFile<Pose>},
        {"aes_decrypt", AesDecrypt},
        {"lang_file", LangFile},
        {"png", Png},
    };
    return targets;
}

const Target* FindTarget(std::string_view name) {
    const auto& targets = Targets();
    const auto found = std::find_if(targets.begin(), targets.end(), [name](const Target& target) { return name == target.name; });
    return found == targets.end() ? nullptr : &*found;
}

}  // namespace Fuzz
