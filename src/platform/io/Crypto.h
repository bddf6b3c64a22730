// Byte encodings and the cipher on OpenSSL: standard padded Base64 and AES-128-CBC with
// PKCS#7 padding. Never hand-rolled.
#pragma once

#include <string>
#include <string_view>

namespace Crypto {

std::string Base64Encode(std::string_view bytes);
// Throws std::runtime_error on text that is not standard padded Base64.
std::string Base64Decode(std::string_view text);

// Key and initialisation vector are 16 bytes each. Throws std::runtime_error when OpenSSL
// refuses, or on decryption of bytes that are not a ciphertext of this key.
std::string Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string Aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

// The SHA-256 digest of the bytes, as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace Crypto
