#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ResType.h"
#include "platform/core/Ref.h"

class GameObject;
class Sprite;
class SpriteAtlas;
class Toggle;
class ToggleGroup;

// Small shared helpers. The player record's cipher: AES-128-CBC with PKCS#7 padding, carried as standard Base64.
// Key and initialisation vector are build settings; the same pair reads what it wrote.
// Also toggle groups, sprite names and atlas look-ups for the menus, and the video requests.
class Misc {
public:
    // Throws std::runtime_error when OpenSSL refuses.
    static std::string AesEncrypt(std::string_view plainText);
    // Throws std::runtime_error on text that is not Base64 or not a ciphertext of this key.
    static std::string AesDecrypt(std::string_view cipherText);

    static std::string Base64Encode(std::string_view bytes);
    // Throws std::runtime_error on text that is not standard padded Base64.
    static std::string Base64Decode(std::string_view text);

    // The first switched-on toggle of the group; null when none is on.
    static Toggle* GetActiveToggleFromGroup(const ToggleGroup* group);
    // Sprite names: the part after the last "/".
    static std::string TrimIconPath(std::string_view path);
    // A prop picture's atlas name: "Props/Upper/coat3a" is "Upper_coat3a", while "Props/Upper/coat3"
    // and anything under "initial" keep only their last part.
    static std::string TrimPropPath(std::string_view path);
    // Null when there is no atlas or it holds no sprite of that name.
    static std::shared_ptr<Sprite> GetSpriteFromAtlas(std::string_view name, const SpriteAtlas* atlas);
    static std::shared_ptr<Sprite> GetSpriteFromAtlasByName(std::string_view name, ResType type);

    // Rewarded-video requests; `action` is the reward, paid on the main thread once the video
    // has paid out. They go to `VideoRequest::Player` (the advert manager); without a loaded
    // video nothing is set.
    static void RequestAd(std::function<void()> action);
    static void RequestAd(std::function<void(int)> action, int value);
    static void RequestAd(std::function<void(int, const std::vector<Ref<GameObject>>&)> action, int value,
                          std::vector<Ref<GameObject>> goList);

private:
    static const std::string key;
    static const std::string iv;
};
