#include "data/Misc.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "BuildSettings.h"
#include "data/ResourcesManager.h"
#include "data/Singleton.h"
#include "data/SpriteAtlas.h"
#include "platform/core/Debug.h"
#include "platform/io/Crypto.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

const std::string Misc::key = BuildSettings::SaveKey;
const std::string Misc::iv = BuildSettings::SaveIv;

std::string Misc::AesEncrypt(std::string_view plainText) {
    Debug::Log("aes encrypt");
    return Crypto::Base64Encode(Crypto::Aes128CbcEncrypt(plainText, key, iv));
}

std::string Misc::AesDecrypt(std::string_view cipherText) {
    Debug::Log("aes decrypt");
    return Crypto::Aes128CbcDecrypt(Crypto::Base64Decode(cipherText), key, iv);
}

std::string Misc::Base64Encode(std::string_view bytes) { return Crypto::Base64Encode(bytes); }
std::string Misc::Base64Decode(std::string_view text) { return Crypto::Base64Decode(text); }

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
