// Start-up of the data manager on the shipped catalogue and on one twenty times larger, each
// next to reading and parsing the same files with nlohmann-json alone; saving the player
// record next to encrypting the same bytes with OpenSSL and writing them the same way.
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchRatio.h"
#include "BuildSettings.h"
#include "data/DataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A list of 50 entries grows to 1,000, so the larger catalogue shows how start-up scales beside
// plain parsing.
constexpr int Scale = 20;

// Bare names, to which the readers add the "Data" folder and ".json"; the player files below are
// full paths under the data directory, hence their leading slash.
const char* const CatalogueNames[] = {"InitialTemplate", "Summary", "Items", "Props", "Lumps", "SignItems"};
const char* const PlayerFiles[] = {"/Unlocked.json", "/LateTemplate.json", "/TemplateLibrary.json"};

// A file that cannot be opened gives an empty string rather than an error here; json::parse then
// throws on it, so a missing plain JSON file ends the run instead of being timed as a quick read.
std::string ReadText(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The shipped catalogue, or the test fixture one while the game has none yet.
fs::path ShippedCatalogue() {
    // The static makes the choice once per process, so the notice is printed once and each
    // benchmark measures the same catalogue. The fallback path is found from this source file: up
    // from bench to the project root, then down into the fixtures.
    static const fs::path catalogue = [] {
        if (fs::exists(fs::path(LUMIDOLL_RESOURCE_DIR) / "Data" / "Props.json")) return fs::path(LUMIDOLL_RESOURCE_DIR);
        std::fprintf(stderr, "no shipped catalogue in %s: measuring the test fixture catalogue\n", LUMIDOLL_RESOURCE_DIR);
        return fs::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "fixtures";
    }();
    return catalogue;
}

// mkdtemp writes the name it chose over the six X's, so the string that went in as a pattern comes
// out as the path. The caller has to remove the folder.
std::string MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "lumidoll-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// Every top-level list of every catalogue document repeated `Scale` times, ids kept unique.
void WriteLargerCatalogue(const fs::path& from, const fs::path& to) {
    // The whole tree is copied first, so whatever is not rewritten below is still there; `to`
    // itself may be new, but its parent must exist.
    fs::copy(from, to, fs::copy_options::recursive);
    for (const char* name :
         {"InitialTemplate", "Summary", "Items", "Props", "Lumps", "SignItems", "User", "Unlocked", "TemplateLibrary"}) {
        // Read from the source and not from the copy, and each of these names must be present
        // there, because parsing an absent one throws.
        json document = json::parse(ReadText(from / "Data" / (std::string(name) + ".json")));
        for (auto& [key, list] : document.items()) {
            if (!list.is_array()) continue;
            json grown = json::array();
            // `item` is a fresh copy on every pass, so the suffix always goes on the original id:
            // "000003" becomes "0000030" in copy 0 and "00000319" in copy 19, with no suffixes
            // piling up. Entries without a string "Id" are repeated as they are.
            for (int copy = 0; copy < Scale; ++copy)
                for (json item : list) {
                    if (item.contains("Id") && item["Id"].is_string())
                        item["Id"] = item["Id"].get<std::string>() + std::to_string(copy);
                    grown.push_back(item);
                }
            list = grown;
        }
        std::ofstream(to / "Data" / (std::string(name) + ".json")) << document.dump(2);
    }
}

// A data directory that has been through a first run, so start-up reads every player file.
std::string PreparedDataDir(const fs::path& catalogue) {
    // The data path and resource root set here are global and stay set after the return, which is
    // what lets the callers' own DataManager find the same folders. The first manager is cleared
    // away again, so the callers start with an empty world.
    const std::string data = MakeTempDir();
    Application::SetDataPath(data);
    Resources::SetRoot(catalogue.string());
    World::Instance().Clear();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    World::Instance().Clear();
    return data;
}

// The library may call this several times while it settles the iteration count, so each call
// prepares a directory of its own and removes it at the end.
void StartUp(benchmark::State& state, const fs::path& catalogue) {
    Debug::SetEcho(false);
    const std::string data = PreparedDataDir(catalogue);
    for (auto _ : state) {
        // Clearing the world is inside the timed loop: each pass must begin without the previous
        // manager, so the figure covers tearing it down as well as starting it.
        GameObject::Create("DataManager")->AddComponent<DataManager>();
        benchmark::DoNotOptimize(DataManager::Instance->DataProps);
        World::Instance().Clear();
    }
    fs::remove_all(data);
}

// The directory is prepared here too, because the player files read below are the ones a first run
// leaves behind. Decrypting the player record counts towards this baseline, as its text cannot be
// parsed before that.
void ParseAlone(benchmark::State& state, const fs::path& catalogue) {
    const std::string data = PreparedDataDir(catalogue);
    for (auto _ : state) {
        for (const char* name : CatalogueNames)
            benchmark::DoNotOptimize(json::parse(ReadText(catalogue / "Data" / (std::string(name) + ".json"))));
        for (const char* file : PlayerFiles) benchmark::DoNotOptimize(json::parse(ReadText(data + file)));
        benchmark::DoNotOptimize(json::parse(Misc::AesDecrypt(ReadText(data + "/Data/vbtufbse.aj"))));
    }
    fs::remove_all(data);
}

// Built on the first call and kept for the later ones, so the copying happens once per process;
// main deletes it after the last benchmark.
fs::path LargerCatalogue() {
    static const fs::path larger = [] {
        fs::path dir = fs::path(MakeTempDir()) / "resources";
        WriteLargerCatalogue(ShippedCatalogue(), dir);
        return dir;
    }();
    return larger;
}

void BM_StartUpShipped(benchmark::State& state) { StartUp(state, ShippedCatalogue()); }
void BM_ParseShipped(benchmark::State& state) { ParseAlone(state, ShippedCatalogue()); }
void BM_StartUpLarger(benchmark::State& state) { StartUp(state, LargerCatalogue()); }
void BM_ParseLarger(benchmark::State& state) { ParseAlone(state, LargerCatalogue()); }
BENCHMARK(BM_StartUpShipped);
BENCHMARK(BM_ParseShipped);
BENCHMARK(BM_StartUpLarger);
BENCHMARK(BM_ParseLarger);

// The manager is created once, outside the loop, so that only the saving is timed.
void BM_SaveUserData(benchmark::State& state) {
    Debug::SetEcho(false);
    const std::string data = PreparedDataDir(ShippedCatalogue());
    auto* manager = GameObject::Create("DataManager")->AddComponent<DataManager>();
    for (auto _ : state) manager->SaveUserData("bench");
    World::Instance().Clear();
    fs::remove_all(data);
}
BENCHMARK(BM_SaveUserData);

// The same bytes through raw OpenSSL EVP and Base64, then the engine's flush-and-rename write.
void BM_EncryptAndWriteAlone(benchmark::State& state) {
    const std::string data = PreparedDataDir(ShippedCatalogue());
    // Parsing and dumping again gives the compact JSON text; this happens before the loop, so the
    // baseline pays for no serialising.
    const std::string plain = json::parse(Misc::AesDecrypt(ReadText(data + "/Data/vbtufbse.aj"))).dump();
    const std::string path = data + "/Data/vbtufbse.aj";
    const std::string key = BuildSettings::SaveKey, iv = BuildSettings::SaveIv;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // CBC padding adds 1 to 16 bytes, and Base64 turns every 3 bytes begun into 4 characters plus
    // a closing NUL. For 100 plain bytes the buffers hold 116 and 157; the cipher text takes 112
    // and its Base64 form 152 and the NUL.
    std::string cipher(plain.size() + 16, '\0');
    std::string text(4 * (cipher.size() / 3 + 1) + 1, '\0');
    for (auto _ : state) {
        int length = 0, tail = 0;
        auto* out = reinterpret_cast<unsigned char*>(cipher.data());
        // Starting afresh on each pass resets the chaining to the same IV, so every iteration does
        // equal work. OpenSSL reads 16 bytes from each pointer without being told a length, so key
        // and IV must both be at least that long.
        EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data()));
        EVP_EncryptUpdate(context, out, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size()));
        // The last, padded block goes right after what the update wrote: for 100 bytes, 96 from
        // the update and 16 from here.
        EVP_EncryptFinal_ex(context, out + length, &tail);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out, length + tail);
        // The view ends at `written`, which leaves out the NUL and the unused rest of the buffer.
        File::WriteAllText(path, std::string_view(text.data(), static_cast<std::size_t>(written)));
    }
    EVP_CIPHER_CTX_free(context);
    fs::remove_all(data);
}
BENCHMARK(BM_EncryptAndWriteAlone);

}  // namespace

int main(int argc, char** argv) {
    // The names must equal the registered ones, because a pair without timings is passed over
    // silently. With ratios of 1.10, 1.30 and 1.15 over three rounds, the median 1.15 meets a goal
    // of 1.2.
    const int result = RunWithRatios(argc, argv,
                                     {{"BM_StartUpShipped", "BM_ParseShipped", 1.2},
                                      {"BM_StartUpLarger", "BM_ParseLarger", 1.2},
                                      {"BM_SaveUserData", "BM_EncryptAndWriteAlone", 1.2}});
    // The catalogue sits in "resources" inside its temporary folder, so the parent is what has to
    // go.
    fs::remove_all(LargerCatalogue().parent_path());
    return result;
}
