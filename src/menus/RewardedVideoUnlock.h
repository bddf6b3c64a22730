// What the colour box needs of the rewarded video. The advert manager belongs to the coin
// economy, a layer above the menus; it implements this and publishes itself in `Current`.
// When a video pays out it calls `UnlockItemCallback` once, on the main thread, with
// `BeUnlockedId` and `BeDisabledObj`.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Ref.h"

class GameObject;

class RewardedVideoUnlock {
public:
    static inline RewardedVideoUnlock* Current = nullptr;

    Ref<GameObject> BeDisabledObj;
    std::string BeUnlockedId;
    std::function<void(const std::string& id, GameObject* disabledObj)> UnlockItemCallback;

    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual bool IsRequesting() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void RequestRewardAd() = 0;

protected:
    ~RewardedVideoUnlock() = default;
};
