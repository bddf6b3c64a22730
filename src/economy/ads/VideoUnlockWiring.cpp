#include "economy/ads/VideoUnlockWiring.h"

#include <string>

#include "economy/ads/Handler.h"
#include "menus/RewardedVideoUnlock.h"

// Handler finds the advert manager, which outlives the scene, at each tap.
void WireVideoUnlock() {
    RewardedVideoUnlock::Play = [](const std::string& id, const Ref<GameObject>& lockedMask,
                                   RewardedVideoUnlock::UnlockAction unlock) {
        Handler::HandleVideoAdBtnClick(lockedMask, id, std::move(unlock));
    };
}
