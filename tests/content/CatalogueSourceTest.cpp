// The committed records and the art manifest are exactly what the catalogue tool makes of
// content/catalogue.txt, so an edit of the source cannot ship without its records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that doesn't exist reads as empty, so a record the tool writes but nobody committed
// counts as different.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CatalogueSource, CommittedRecordsAreTheToolsOutput) {
    const fs::path source = LUMIDOLL_SOURCE_DIR;
    // The process id keeps test runs at the same time out of each other's folder. The removal
    // below clears what an earlier process of the same id may have left, which would be compared
    // as the tool's output.
    const fs::path out = fs::temp_directory_path() / ("lumidoll-catalogue-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = std::string("'") + LUMIDOLL_CATALOGUE_TOOL + "' '" + (source / "content/catalogue.txt").string() +
                                "' '" + (out / "resources").string() + "' '" + (out / "ArtManifest.cmake").string() + "'";
    // Fatal on purpose: without the tool's output there is nothing to walk through below.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Gathers the name of each differing file, so one failure lists them all and not just the
    // first.
    std::ostringstream stale;
    for (const auto& entry : fs::recursive_directory_iterator(out / "resources")) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out / "resources");
        if (ReadFile(entry.path()) != ReadFile(source / "resources" / relative)) stale << "\n  resources/" << relative.string();
    }
    if (ReadFile(out / "ArtManifest.cmake") != ReadFile(source / "content/ArtManifest.cmake"))
        stale << "\n  content/ArtManifest.cmake";
    fs::remove_all(out);
    EXPECT_EQ(stale.str(), "") << "run the update-catalogue target and commit what it writes";
}

// The tool's answer to a source: its exit status and what it printed.
std::pair<int, std::string> RunTool(const std::string& source) {
    const fs::path dir = fs::temp_directory_path() / ("lumidoll-bad-catalogue-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "catalogue.txt") << source;
    // Standard error is joined to standard output, since the pipe carries only the latter and the
    // fault has to be found whichever of them it is printed to.
    const std::string command = std::string("'") + LUMIDOLL_CATALOGUE_TOOL + "' '" + (dir / "catalogue.txt").string() + "' '" +
                                (dir / "resources").string() + "' '" + (dir / "ArtManifest.cmake").string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    // Reads to the end of the output before pclose, so the tool can't block on a full pipe. A line
    // longer than the buffer arrives in pieces and is joined again.
    for (char buffer[256]; pipe && std::fgets(buffer, sizeof buffer, pipe);) output += buffer;
    // This is the wait status, not the bare exit code; the tests rely only on it being 0 for
    // success. If the pipe never opened it is -1 with no output.
    const int status = pipe ? ::pclose(pipe) : -1;
    fs::remove_all(dir);
    return {status, output};
}

TEST(CatalogueSource, ABadLineFailsNamingItsLineAndFault) {
    const std::string tabs = "tab 20 Clothes/Upper upper\ntab 21 Clothes/Lower lower\n";
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {"each 209998 gacha tee/pink,sky,lemon", "catalogue.txt:3: the series from 209998 leaves its tab"},
        {"each 201001 gacha tee/pink,plaid", "catalogue.txt:3: unknown palette plaid"},
        {"each 201001 gacha tee", "catalogue.txt:3: a series is: each first-id unlock template/palettes[@Pose]"},
        {"each 20100 gacha tee/pink", "catalogue.txt:3: a prop id has six digits: '20100'"},
        {"200001 free tee/pink sky,plaid:video", "catalogue.txt:3: unknown palette plaid"},
    };
    for (const auto& [line, fault] : cases) {
        const auto [status, output] = RunTool(tabs + line + "\n");
        EXPECT_NE(status, 0) << line;
        EXPECT_NE(output.find(fault), std::string::npos) << line << " gave: " << output;
    }
    const auto [status, output] = RunTool(tabs + "200001 free tee/pink\neach 200001 coin:10 tee/sky\n");
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("catalogue.txt:4: duplicate id 200001"), std::string::npos) << output;
}

}  // namespace
