// The video requests of Misc live beside the advert manager they fill.
#include "data/Misc.h"
#include "economy/AdManager.h"
#include "platform/core/Debug.h"

namespace {
// Without a manager the request is dropped with a warning and its reward is never installed.
void Play(const std::function<void(AdManager&)>& install) {
    if (!AdManager::Instance) {
        Debug::LogWarning("no advert manager: the rewarded video cannot play");
        return;
    }
    AdManager::Instance->PlayRewardedVideo(install);
}
}  // namespace

void Misc::RequestAd(std::function<void()> action) {
    // Capturing by reference holds because PlayRewardedVideo runs the installer before it returns,
    // or not at all; it keeps no copy.
    Play([&](AdManager& ads) { ads.ActionCallback = std::move(action); });
}

void Misc::RequestAd(std::function<void(int)> action, int value) {
    Play([&](AdManager& ads) {
        // The value is stored beside the callback, since DispatchReward reads RewardValue only
        // when the reward is paid.
        ads.RewardValue = value;
        ads.GachaCoinCallback = std::move(action);
    });
}

void Misc::RequestAd(std::function<void(int, const std::vector<Ref<GameObject>>&)> action, int value,
                     std::vector<Ref<GameObject>> goList) {
    Play([&](AdManager& ads) {
        ads.RewardValue = value;
        ads.BeDisabledObjList = std::move(goList);
        ads.CoinGiftCallback = std::move(action);
    });
}
