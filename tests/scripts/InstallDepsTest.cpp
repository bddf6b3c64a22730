// scripts/install-deps makes the web build's deb-src entry from the machine's own package
// sources: the mirror and key of the entry its binary packages come from, in either format.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/TempDir.h"

namespace {
// The machine's release, as the script reads it.
std::string Codename() {
    // The 17 skipped characters are the length of "VERSION_CODENAME=", so
    // "VERSION_CODENAME=trixie" gives "trixie". A missing file or line gives an empty string,
    // which the caller has to check for.
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);)
        if (line.rfind("VERSION_CODENAME=", 0) == 0) return line.substr(17);
    return "";
}

// `status` is what pclose returns, a wait status rather than the bare exit code, so compare it
// with 0 only. `out` holds standard output and standard error together.
struct Answer {
    int status;
    std::string out;
};

// `install-deps deb-src` over a sources folder made of the given files.
Answer DebSrc(const TempDir& apt, const std::map<std::string, std::string>& files) {
    // The file names may start with "sources.list.d/", and a stream does not create folders, so
    // the folder has to come first.
    std::filesystem::create_directories(apt / "sources.list.d");
    for (const auto& [name, text] : files) std::ofstream(apt / name) << text;
    // LUMIDOLL_APT_DIR points the script at the test's folder in place of the machine's own.
    // LUMIDOLL_SOURCE_DIR is a string literal that joins its neighbours at compile time.
    const std::string command =
        "LUMIDOLL_APT_DIR='" + apt.path() + "' '" LUMIDOLL_SOURCE_DIR "/scripts/install-deps' deb-src 2>&1";
    Answer run{0, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    // Output longer than a chunk arrives in pieces of up to 511 characters, which are joined again
    // in `out`.
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) run.out += chunk.data();
    // Waits for the script to end, so it comes after the output has been read to its end.
    run.status = ::pclose(pipe);
    return run;
}

// The entry the script should print. Components is main whatever else the machine's entry lists,
// and an empty key leaves out the Signed-By line. An inline key begins with a line break, so its
// text starts on the line after "Signed-By: ".
std::string Entry(const std::string& suite, const std::string& uri, const std::string& key) {
    return "Types: deb-src\nURIs: " + uri + "\nSuites: " + suite + "\nComponents: main\n" +
           (key.empty() ? "" : "Signed-By: " + key + "\n");
}

TEST(InstallDepsTest, TheSourceEntryFollowsTheMachinesMirror) {
    // The script works out the release from the machine, so the sources below are written for that
    // same release rather than a fixed one.
    const std::string suite = Codename();
    ASSERT_FALSE(suite.empty()) << "no VERSION_CODENAME in /etc/os-release";
    const std::string keyring = "/usr/share/keyrings/debian-archive-keyring.gpg";
    // Each case pairs source files with the entry expected from them. A suite has to match whole:
    // in the first case the "-security" stanza comes earlier but is passed over, and the mirror's
    // stanza counts although it lists "-updates" too. Disabled, deb-src and commented entries
    // carry other addresses, so picking one of them by mistake shows in the output.
    const struct {
        const char* name;
        std::map<std::string, std::string> files;
        std::string expected;
    } cases[] = {
        {"deb822, the release's stanza after the security one",
         {{"sources.list.d/debian.sources", "Types: deb\nURIs: http://security.example/debian-security\nSuites: " + suite +
                                                "-security\nComponents: main\n\n"
                                                "# the mirror\nTypes: deb\nURIs: http://mirror.example/debian\nSuites: " +
                                                suite + " " + suite +
                                                "-updates\nComponents: main contrib\nSigned-By: " + keyring + "\n"}},
         Entry(suite, "http://mirror.example/debian", keyring)},
        {"deb822, a disabled stanza and a deb-src one skipped, the first of two addresses",
         {{"sources.list.d/a.sources", "Types: deb\nURIs: http://old.example/debian\nSuites: " + suite +
                                           "\nComponents: main\nEnabled: no\n\nTypes: deb-src\nURIs: http://src.example/debian\n"
                                           "Suites: " +
                                           suite + "\nComponents: main\n"},
          {"sources.list.d/b.sources",
           "Types: deb\nURIs: https://one.example/debian https://two.example/debian\nSuites: " + suite + "\nComponents: main\n"}},
         Entry(suite, "https://one.example/debian", "")},
        {"one-line, with options and a comment",
         {{"sources.list", "# deb http://commented.example/debian " + suite + " main\ndeb-src http://src.example/debian " +
                               suite + " main\ndeb [arch=amd64 signed-by=" + keyring + "] http://line.example/debian " + suite +
                               " contrib main non-free-firmware\n"}},
         Entry(suite, "http://line.example/debian", keyring)},
        {"one-line in sources.list.d, spaces inside the brackets",
         {{"sources.list.d/mirror.list",
           "deb [ signed-by=/etc/apt/keyrings/m.gpg ] http://spaced.example/debian " + suite + " main\n"}},
         Entry(suite, "http://spaced.example/debian", "/etc/apt/keyrings/m.gpg")},
        {"deb822 with its key inline",
         {{"sources.list.d/inline.sources", "Types: deb\nURIs: http://inline.example/debian\nSuites: " + suite +
                                                "\nComponents: main\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n "
                                                "mQINBF\n -----END PGP PUBLIC KEY BLOCK-----\n"}},
         Entry(suite, "http://inline.example/debian",
               "\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBF\n -----END PGP PUBLIC KEY BLOCK-----")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so one case's files cannot answer for the next.
        TempDir apt;
        const Answer run = DebSrc(apt, c.files);
        EXPECT_EQ(run.status, 0) << run.out;
        // Compared whole, so a stray warning fails the case as well, standard error being part of
        // the output.
        EXPECT_EQ(run.out, c.expected);
    }
}

TEST(InstallDepsTest, WithoutAnEntryForTheReleaseItFailsAndSaysSo) {
    const std::string suite = Codename();
    // Three ways to have no usable entry: no files at all, a suite that merely begins with the
    // release's name, and the right suite without the main component.
    const std::map<std::string, std::string> cases[] = {
        {},
        {{"sources.list.d/other.sources",
          "Types: deb\nURIs: http://other.example/debian\nSuites: " + suite + "-backports\nComponents: main\n"}},
        {{"sources.list", "deb http://contrib.example/debian " + suite + " contrib\n"}},
    };
    for (const auto& files : cases) {
        TempDir apt;
        const Answer run = DebSrc(apt, files);
        EXPECT_NE(run.status, 0) << run.out;
        // Looks for the message within the output, so the script may print other text around it.
        EXPECT_NE(run.out.find("no enabled 'deb' entry for " + suite + " main"), std::string::npos) << run.out;
    }
}
}  // namespace
