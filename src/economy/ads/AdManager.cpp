#include "economy/ads/AdManager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "NativeSettings.h"
#include "data/VideoRequest.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdProvider.h"
#include "platform/services/NativeSide.h"

void AdManager::Awake() {
    // The start scene builds one each time it loads; the first keeps the advert.
    if (Instance && Instance != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
    // Cleared in OnDestroy, so the player never outlives this manager.
    VideoRequest::Player = [this](VideoRequest request) {
        PlayRewardedVideo([&](AdManager& ads) {
            if (request.action) ads.ActionCallback = std::move(request.action);
            if (request.coins) {
                ads.RewardValue = request.value;
                ads.GachaCoinCallback = std::move(request.coins);
            }
            if (request.gift) {
                ads.RewardValue = request.value;
                ads.BeDisabledObjList = std::move(request.objects);
                ads.CoinGiftCallback = std::move(request.gift);
            }
        });
    };
}

void AdManager::OnDestroy() {
    // No event of the advert runs once it is gone.
    RewardedAd.reset();
    if (Instance != this) return;
    Instance = nullptr;
    VideoRequest::Player = nullptr;
}

void AdManager::Start() {
    if (Instance != this) return;
    AdProvider* sdk = AdProvider::Installed();
    if (!sdk) {
        Debug::LogWarning("no advertising SDK: rewarded videos stay unavailable");
        return;
    }
    sdk->SetiOSAppPauseOnBackground(true);
    appId = NativeSettings::AdAppId;
    rewardId = NativeSettings::AdRewardId;
    sdk->Initialize(appId);
    RequestRewardAd();
}

void AdManager::Update() {
    if (loadAfterClose.exchange(false)) RequestRewardAd();
    DispatchReward();
}

void AdManager::RequestRewardAd() {
    AdProvider* sdk = AdProvider::Installed();
    if (!sdk) return;
    // The old advert goes first: once it is gone none of its events can clear the flag.
    RewardedAd = sdk->CreateRewardedAd(rewardId);
    IsRequesting = true;
    RewardedAd->events = {
        [this] { HandleRewardBasedVideoLoaded(); }, [this](const std::string& message) { HandleRewardAdFailedToLoad(message); },
        [this] { HandleRewardBasedVideoOpened(); }, [this] { HandleUserEarnedReward(); },
        [this] { HandleRewardBasedVideoClosed(); },
    };
    RewardedAd->LoadAd(AdRequest::Builder().AddExtra("npa", "1").Build());
}

void AdManager::HandleRewardBasedVideoLoaded() { IsRequesting = false; }

void AdManager::HandleRewardAdFailedToLoad(const std::string& message) {
    IsRequesting = false;
    Debug::Log("RewardAdFailedToLoad for: " + message);
}

void AdManager::HandleRewardBasedVideoOpened() { Debug::Log("RewardAdOpened event received"); }

void AdManager::HandleUserEarnedReward() { HasGetRewarded = true; }

void AdManager::HandleRewardBasedVideoClosed() {
    Debug::Log("RewardBasedVideoClosed event received");
    // In flight from now on, so a tap before the next frame starts no load of its own.
    IsRequesting = true;
    loadAfterClose = true;
}

bool AdManager::IsLoaded() const { return RewardedAd && RewardedAd->IsLoaded(); }

void AdManager::PlayRewardedVideo(const std::function<void(AdManager&)>& install) {
    if (!IsLoaded()) {
        if (NativeSide* android = NativeSide::Android()) android->showToast(NotReadyToast, 0);
        if (!IsRequesting) RequestRewardAd();
        return;
    }
    // A reward earned but not yet paid belongs to the earlier request.
    DispatchReward();
    ClearRewards();
    install(*this);
    RewardedAd->Show();
}

void AdManager::ClearRewards() {
    UnlockItemCallback = nullptr;
    GachaCoinCallback = nullptr;
    CoinGiftCallback = nullptr;
    ActionCallback = nullptr;
}

void AdManager::DispatchReward() {
    if (!HasGetRewarded.exchange(false)) return;
    // Each reward is taken out of its slot before it runs, so one that asks for the next
    // video installs into a clean slot.
    if (UnlockItemCallback) {
        auto reward = std::exchange(UnlockItemCallback, nullptr);
        reward(BeUnlockedId, BeDisabledObj);
    } else if (GachaCoinCallback) {
        auto reward = std::exchange(GachaCoinCallback, nullptr);
        reward(RewardValue);
    } else if (CoinGiftCallback) {
        auto reward = std::exchange(CoinGiftCallback, nullptr);
        reward(RewardValue, BeDisabledObjList);
    } else if (ActionCallback) {
        auto reward = std::exchange(ActionCallback, nullptr);
        reward();
    }
}

void AdManager::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsLoaded"] = IsLoaded();
    out["IsRequesting"] = IsRequesting.load();
    out["HasGetRewarded"] = HasGetRewarded.load();
    out["UnlockItemCallback"] = static_cast<bool>(UnlockItemCallback);
    out["GachaCoinCallback"] = static_cast<bool>(GachaCoinCallback);
    out["CoinGiftCallback"] = static_cast<bool>(CoinGiftCallback);
    out["ActionCallback"] = static_cast<bool>(ActionCallback);
    out["BeUnlockedId"] = BeUnlockedId;
    out["RewardValue"] = RewardValue;
}
