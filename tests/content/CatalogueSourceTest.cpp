// The committed records and the art manifest are exactly what the catalogue tool makes of
// content/catalogue.txt, so an edit of the source cannot ship without its records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CatalogueSource, CommittedRecordsAreTheToolsOutput) {
    const fs::path source = LUMIDOLL_SOURCE_DIR;
    const fs::path out = fs::temp_directory_path() / ("lumidoll-catalogue-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = std::string("'") + LUMIDOLL_CATALOGUE_TOOL + "' '" + (source / "content/catalogue.txt").string() +
                                "' '" + (out / "resources").string() + "' '" + (out / "ArtManifest.cmake").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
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

}  // namespace
