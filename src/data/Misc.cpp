#include "data/Misc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "BuildSettings.h"
#include "data/ResourcesManager.h"
#include "data/Singleton.h"
#include "data/SpriteAtlas.h"
#include "platform/Debug.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"

const std::string Misc::key = BuildSettings::SaveKey;
const std::string Misc::iv = BuildSettings::SaveIv;

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string RunCipher(std::string_view input, const std::string& key, const std::string& iv, bool encrypt) {
    if (key.size() != 16 || iv.size() != 16)
        throw std::runtime_error("save key and initialisation vector must be 16 bytes each");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt) != 1)
        throw std::runtime_error("aes: cannot set up the cipher");

    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), Bytes(output), &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Bytes(output) + written, &finalWritten) != 1)
        throw std::runtime_error(encrypt ? "aes: encryption failed" : "aes: not a ciphertext of this key");
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

std::string Misc::AesEncrypt(std::string_view plainText) {
    Debug::Log("aes encrypt");
    return Base64Encode(RunCipher(plainText, key, iv, true));
}

std::string Misc::AesDecrypt(std::string_view cipherText) {
    Debug::Log("aes decrypt");
    return RunCipher(Base64Decode(cipherText), key, iv, false);
}

std::string Misc::Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string Misc::Base64Decode(std::string_view text) {
    // A file edited by hand may end in a line break; nothing else is forgiven.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (text.size() % 4 != 0) throw std::runtime_error("not Base64: length is not a multiple of 4");
    // EVP_DecodeBlock takes "=" anywhere and counts padding as zero bytes: check and trim it here.
    std::size_t data = text.find_last_not_of('=') + 1;
    std::size_t padding = text.size() - data;
    if (padding > 2 || text.find('=') < data) throw std::runtime_error("not Base64: misplaced padding");
    std::string bytes(text.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
    if (length < 0) throw std::runtime_error("not Base64: invalid character");
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

Toggle* Misc::GetActiveToggleFromGroup(const ToggleGroup* group) {
    if (!group) return nullptr;
    const auto& toggles = group->toggles();
    const auto on = std::find_if(toggles.begin(), toggles.end(), [](const Toggle* toggle) { return toggle->isOn(); });
    return on == toggles.end() ? nullptr : *on;
}

std::string Misc::TrimIconPath(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string Misc::TrimPropPath(std::string_view path) {
    const std::string last = TrimIconPath(path);
    if (path.empty() || path.find("initial") != std::string_view::npos) return last;
    const char end = path.back();
    const bool sided = end == 'L' || end == 'R' || (end >= 'a' && end <= 'z');
    const auto lastSlash = path.rfind('/');
    // A bare name has no folder to prefix it with.
    if (!sided || lastSlash == std::string_view::npos) return last;
    return TrimIconPath(path.substr(0, lastSlash)) + "_" + last;
}

std::shared_ptr<Sprite> Misc::GetSpriteFromAtlas(std::string_view name, const SpriteAtlas* atlas) {
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::shared_ptr<Sprite> Misc::GetSpriteFromAtlasByName(std::string_view name, ResType type) {
    const ResourcesManager* resources = Singleton<ResourcesManager>::Instance();
    return GetSpriteFromAtlas(name, (type == ResType::Icon ? resources->IconAtlas : resources->PropsAtlas).get());
}
