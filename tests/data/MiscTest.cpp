/*
 * Checks the encryption and Base64 helpers behind the stored player record. Round trips alone
 * would not notice a private format, so the output is also exchanged in both directions with the
 * openssl command line tool, using the same key and IV from BuildSettings. Damaged input has to
 * throw std::runtime_error rather than return text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "BuildSettings.h"
#include "data/Misc.h"
#include "platform/core/Debug.h"
#include "support/TempDir.h"

namespace {

std::string Hex(std::string_view bytes) {
    std::string hex;
    char digits[3];
    // Read as unsigned char, because a negative char would widen to ffffffxx and be cut to ff;
    // byte 0xfb must give fb.
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

// Runs the openssl command line on a file and returns its output, or nothing when the tool is absent.
std::optional<std::string> OpenSsl(const std::string& arguments, const std::string& input) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) return std::nullopt;
    TempDir temp;
    std::filesystem::path dir = temp.path();
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = "openssl enc -aes-128-cbc " + arguments + " -K " + Hex(BuildSettings::SaveKey) + " -iv " +
                          Hex(BuildSettings::SaveIv) + " -in " + (dir / "in").string() + " -out " + (dir / "out").string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ostringstream output;
    output << std::ifstream(dir / "out", std::ios::binary).rdbuf();
    return output.str();
}

// Padding adds a full 16-byte block even to empty text, and 16 bytes make 24 Base64 characters,
// the last two of them padding.
TEST(Misc, EmptyTextIsOnePaddingBlock) {
    auto cipher = Misc::AesEncrypt("");
    EXPECT_EQ(cipher.size(), 24u);
    EXPECT_EQ(cipher.substr(22), "==");
    EXPECT_EQ(Misc::AesDecrypt(cipher), "");
}

TEST(Misc, EachCallLeavesItsDebugLine) {
    Debug::SetEcho(false);
    Debug::TakeCaptured();
    Misc::AesDecrypt(Misc::AesEncrypt("x"));
    std::vector<std::string> lines;
    for (auto& entry : Debug::TakeCaptured()) lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"aes encrypt", "aes decrypt"}));
}

TEST(Misc, RoundTripsUtf8Text) {
    const std::string text = "{\"Name\":\"\xe3\x81\x8b\xe3\x82\x8f\xe3\x81\x84\xe3\x81\x84\",\"GachaCoin\":120}";
    auto cipher = Misc::AesEncrypt(text);
    EXPECT_EQ(cipher.find('\n'), std::string::npos);
    EXPECT_EQ(Misc::AesDecrypt(cipher), text);
}

TEST(Misc, SpeaksTheStandardOpensslFormat) {
    const std::string text = R"({"GachaCoin":250,"SignDays":3,"SignRound":0,"OwnedPropList":[],"OwnedLumpList":[]})";
    // The -A option makes openssl treat the Base64 as a single line, matching AesEncrypt, which
    // adds no line breaks.
    auto decrypted = OpenSsl("-d -base64 -A", Misc::AesEncrypt(text));
    if (!decrypted) GTEST_SKIP() << "openssl command line tool not installed";
    EXPECT_EQ(*decrypted, text);

    auto encrypted = OpenSsl("-e -base64 -A", text);
    EXPECT_EQ(Misc::AesDecrypt(*encrypted), text);
}

// A newline at the very end is accepted, but one in the middle is refused, as are spaces,
// misplaced padding and missing padding.
TEST(Misc, Base64IsStandardAndStrict) {
    EXPECT_EQ(Misc::Base64Encode(""), "");
    EXPECT_EQ(Misc::Base64Encode("\xfb\xff"), "+/8=");
    EXPECT_EQ(Misc::Base64Decode("+/8="), "\xfb\xff");
    EXPECT_EQ(Misc::Base64Decode("Zm9vYg==\n"), "foob");
    for (const char* bad : {"ab=c", "a===", "====", "ab c", "Zm9v\nYmFy", "Zm9"})
        EXPECT_THROW(Misc::Base64Decode(bad), std::runtime_error) << bad;
}

TEST(Misc, RefusesDamagedCipherText) {
    auto cipher = Misc::AesEncrypt("some player record");
    std::string flipped = Misc::Base64Decode(cipher);
    // Changing the last cipher byte garbles the final decrypted block, which holds the padding.
    flipped.back() ^= 0x55;
    for (const std::string& damaged : {
             // The 18-byte text encrypts to 32 bytes, or 44 characters; cutting four leaves 30
             // bytes, which is no whole number of blocks.
             cipher.substr(0, cipher.size() - 4),  // truncated
             std::string("not base64 at all!"),
             Misc::Base64Encode("sixteen byte msg"),  // one block, not ours
             Misc::Base64Encode(flipped),             // padding destroyed
         }) {
        EXPECT_THROW(Misc::AesDecrypt(damaged), std::runtime_error) << damaged;
    }
}

}  // namespace
