/*
 * Wraps OpenSSL's EVP calls in functions that take and return byte strings. Both AES directions
 * share RunCipher, which differs only by its flag. OpenSSL's int results are turned into
 * exceptions, so a returned string is a complete result.
 */
#include "platform/io/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string RunCipher(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    // OpenSSL gets bare pointers and reads 16 bytes from each, so shorter strings would be read
    // past their end.
    if (key.size() != 16 || iv.size() != 16) throw std::runtime_error("save key and initialisation vector must be 16 bytes each");
    // Owned by a unique_ptr so that the throws below free it too.
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt) != 1)
        throw std::runtime_error("aes: cannot set up the cipher");

    // Padding makes the ciphertext longer than the input, by a whole block when the input already
    // fills its blocks: 16 bytes become 32.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int finalWritten = 0;
    // The final call writes behind what the update wrote. For 20 plain bytes the update gives 16
    // and the final 16, 32 in all; on decryption the final call checks and strips the padding.
    if (EVP_CipherUpdate(context.get(), Bytes(output), &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Bytes(output) + written, &finalWritten) != 1)
        throw std::runtime_error(encrypt ? "aes: encryption failed" : "aes: not a ciphertext of this key");
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

std::string Crypto::Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends: 4 bytes need 8 + 1, and the resize drops the NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Crypto::Base64Decode(std::string_view text) {
    // A file edited by hand may end in a line break; nothing else is forgiven.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.size() % 4 != 0) throw std::runtime_error("not Base64: length is not a multiple of 4");
    // EVP_DecodeBlock takes "=" anywhere and counts padding as zero bytes: check and trim it here.
    std::size_t data = text.find_last_not_of('=') + 1;
    std::size_t padding = text.size() - data;
    // An "=" before `data` stands among the characters to decode. Text of nothing but "=" has
    // `data` 0 and fails on the padding count; empty text passes and decodes to nothing.
    if (padding > 2 || text.find('=') < data) throw std::runtime_error("not Base64: misplaced padding");
    std::string bytes(text.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) throw std::runtime_error("not Base64: invalid character");
    // "TQ==" decodes to 3 bytes with a padding of 2, which leaves the one real byte.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::string Crypto::Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunCipher(plain, key, iv, true);
}

std::string Crypto::Aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunCipher(cipher, key, iv, false);
}

std::string Crypto::Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256: the digest failed");
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x4f becomes "4f".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0xf];
    }
    return hex;
}
