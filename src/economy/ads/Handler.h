#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"

class GameObject;

// Entry points of the video unlock.
class Handler {
public:
    using UnlockAction = std::function<void(const std::string& id, const Ref<GameObject>& mask)>;

    // Plays a rewarded video that, once paid, runs `reward` with `beUnlockedName` and
    // `beUnlockedObj` (an item's lock mask): by default it unlocks the id and hides the mask.
    static void HandleVideoAdBtnClick(const Ref<GameObject>& beUnlockedObj, const std::string& beUnlockedName,
                                      UnlockAction reward = UnlockItemReward);
    // The video-unlock reward: with an id and a mask that still exists, records the unlock, hiding
    // the mask first. Otherwise nothing.
    static void UnlockItemReward(const std::string& id, const Ref<GameObject>& mask);
};
