#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/RewardedAd.h"

// Owns the rewarded-video advert and pays its rewards: the SDK's events (on the SDK's thread)
// only set atomic flags, and the per-frame update on the main thread pays exactly one reward
// action per earned reward. Lives across scene loads.
class AdManager : public Component {
public:
    static inline AdManager* Instance = nullptr;

    static constexpr const char* NotReadyToast = "The video ad is not ready. Please try it later.";

    std::function<void()> ActionCallback;
    std::function<void(int)> GachaCoinCallback;
    std::function<void(int, const std::vector<Ref<GameObject>>&)> CoinGiftCallback;
    std::function<void(const std::string&, const Ref<GameObject>&)> UnlockItemCallback;
    std::unique_ptr<::RewardedAd> RewardedAd;
    Ref<GameObject> BeDisabledObj;
    std::vector<Ref<GameObject>> BeDisabledObjList;
    std::string BeUnlockedId;
    std::int32_t RewardValue = 0;
    // Written by the SDK's thread, read and cleared by the update.
    std::atomic<bool> HasGetRewarded{false};
    // A load is in flight; set by requests and the closed event, cleared by the load events.
    std::atomic<bool> IsRequesting{false};
    std::string appId;
    std::string rewardId;

    // Replaces the advert by a new one and loads it with the "npa" = "1" request.
    void RequestRewardAd();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardAdFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleUserEarnedReward();
    void HandleRewardBasedVideoClosed();

    // The shared path of every video request: with a loaded video, forgets the rewards of earlier
    // unpaid requests, lets `install` set this request's reward and shows the video. Without
    // one, the toast (Android contract) and a load unless one is in flight; nothing is set.
    void PlayRewardedVideo(const std::function<void(AdManager&)>& install);
    bool IsLoaded() const;
    // Runs at most one reward action if a reward was earned; the update calls it every frame.
    void DispatchReward();

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ClearRewards();

    // The closed event asks for the next load; the main thread makes it (the advert is the
    // main thread's, and the event's own advert may still be raising it).
    std::atomic<bool> loadAfterClose{false};
};
