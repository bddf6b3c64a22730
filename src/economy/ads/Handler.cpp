/*
 * Starts the rewarded video for a locked item and carries out the unlock that follows it. The tap
 * hands the mask, the id and the reward to the advert manager; the default reward goes on to the
 * data manager, which records the unlock.
 */
#include "economy/ads/Handler.h"

#include <utility>

#include "data/DataManager.h"
#include "economy/ads/AdManager.h"
#include "localisation/LocalisedToast.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void Handler::HandleVideoAdBtnClick(const Ref<GameObject>& beUnlockedObj, const std::string& beUnlockedName,
                                    UnlockAction reward) {
    if (!AdManager::Instance) {
        Debug::LogWarning("no advert manager: the video unlock of " + beUnlockedName + " cannot play");
        return;
    }
    AdManager::Instance->PlayRewardedVideo([&](AdManager& ads) {
        ads.BeDisabledObj = beUnlockedObj;
        ads.BeUnlockedId = beUnlockedName;
        ads.UnlockItemCallback = std::move(reward);
    });
}

void Handler::UnlockItemReward(const std::string& id, const Ref<GameObject>& mask) {
    if (id.empty() || !mask) return;
    if (!DataManager::Instance) {
        Debug::LogError("no data loaded: the video unlock of " + id + " is lost");
        return;
    }
    // The callback keeps a Ref and looks the mask up when it runs, so a mask destroyed by then is
    // skipped.
    const bool saved = DataManager::Instance->UnlockItem(id, [mask] {
        if (GameObject* shown = mask.Get()) shown->SetActive(false);
    });
    if (!saved) LocalisedToast::Show(LocalisedToast::SaveFailed);
}
