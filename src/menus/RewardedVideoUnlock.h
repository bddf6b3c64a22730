// The rewarded video that unlocks a colour. The advert manager belongs to the coin economy, a
// layer above the menus, so the game scene wires it in (`WireVideoUnlock`). `Play` shows a loaded video and, once
// it pays out, runs `unlock` once on the main thread with the id and the lock; without a loaded
// video it tells the player and asks for one, and nothing is unlocked.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"

class GameObject;

struct RewardedVideoUnlock {
    using UnlockAction = std::function<void(const std::string& id, const Ref<GameObject>& lockedMask)>;
    static inline std::function<void(const std::string& id, const Ref<GameObject>& lockedMask, UnlockAction unlock)> Play;
};
