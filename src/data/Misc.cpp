/*
 * Helpers shared by the data layer and the menus. Text to be stored passes through AES and then
 * Base64, and reading undoes the two in reverse. Picture paths are cut down to sprite names, which
 * are then looked up in one of the two ResourcesManager atlases. The RequestAd overloads each pack
 * their reward into a VideoRequest and hand it to Play.
 */
#include "data/Misc.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "BuildSettings.h"
#include "data/ResourcesManager.h"
#include "data/VideoRequest.h"
#include "platform/core/Debug.h"
#include "platform/core/Singleton.h"
#include "platform/io/Crypto.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

// Built during static initialisation, so a static initialiser in another file must not call the
// cipher. The pair has to stay the same for as long as files written with it are to be read.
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

// Without a "/" rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
std::string Misc::TrimIconPath(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string Misc::TrimPropPath(std::string_view path) {
    const std::string last = TrimIconPath(path);
    // The empty test must come before back(), which needs at least one character.
    if (path.empty() || path.find("initial") != std::string_view::npos) return last;
    const char end = path.back();
    // An "L", "R" or lowercase ending marks a name that needs its folder in front; a digit ending
    // does not.
    const bool sided = end == 'L' || end == 'R' || (end >= 'a' && end <= 'z');
    const auto lastSlash = path.rfind('/');
    // A bare name has no folder to prefix it with.
    if (!sided || lastSlash == std::string_view::npos) return last;
    // "Props/Shoes/boot2L" is cut to "Props/Shoes", whose last part gives "Shoes_boot2L".
    return TrimIconPath(path.substr(0, lastSlash)) + "_" + last;
}

std::shared_ptr<Sprite> Misc::GetSpriteFromAtlas(std::string_view name, const SpriteAtlas* atlas) {
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::shared_ptr<Sprite> Misc::GetSpriteFromAtlasByName(std::string_view name, ResType type) {
    const ResourcesManager* resources = Singleton<ResourcesManager>::Instance();
    // Any type other than Icon looks in the props atlas. The ResourcesManager must exist, but its
    // atlas may be null and then gives a null sprite.
    return GetSpriteFromAtlas(name, (type == ResType::Icon ? resources->IconAtlas : resources->PropsAtlas).get());
}

namespace {
void Play(VideoRequest request) {
    // With no player installed the request is dropped after the warning, so its reward does not
    // run.
    if (!VideoRequest::Player) {
        Debug::LogWarning("no advert manager: the rewarded video cannot play");
        return;
    }
    VideoRequest::Player(std::move(request));
}
}  // namespace

// Each overload fills a different callback field (action, coins or gift), and the others keep
// their defaults.
void Misc::RequestAd(std::function<void()> action) { Play({.action = std::move(action)}); }

void Misc::RequestAd(std::function<void(int)> action, int value) { Play({.coins = std::move(action), .value = value}); }

void Misc::RequestAd(std::function<void(int, const std::vector<Ref<GameObject>>&)> action, int value,
                     std::vector<Ref<GameObject>> goList) {
    Play({.gift = std::move(action), .value = value, .objects = std::move(goList)});
}
