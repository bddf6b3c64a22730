#pragma once

#include <string>
#include <string_view>
#include <vector>

// The player record's cipher: AES-128-CBC with PKCS#7 padding, carried as standard Base64.
// Key and initialisation vector are build settings; the same pair reads what it wrote.
class Misc {
public:
    // Throws std::runtime_error when OpenSSL refuses.
    static std::string AesEncrypt(std::string_view plainText);
    // Throws std::runtime_error on text that is not Base64 or not a ciphertext of this key.
    static std::string AesDecrypt(std::string_view cipherText);

    static std::string Base64Encode(std::string_view bytes);
    // Throws std::runtime_error on text that is not standard padded Base64.
    static std::string Base64Decode(std::string_view text);

private:
    static const std::string key;
    static const std::string iv;
};
