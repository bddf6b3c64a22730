#pragma once

#include <string>

#include "platform/core/Ref.h"

class GameObject;

// Entry points of the video unlock.
class Handler {
public:
    // Plays a rewarded video that, once paid, unlocks `beUnlockedName` and hides `beUnlockedObj`
    // (an item's lock mask).
    static void HandleVideoAdBtnClick(const Ref<GameObject>& beUnlockedObj, const std::string& beUnlockedName);
    // The video-unlock reward: with an id and a mask that still exists, records the unlock, hiding
    // the mask first. Otherwise nothing.
    static void UnlockItemReward(const std::string& id, const Ref<GameObject>& mask);
};
