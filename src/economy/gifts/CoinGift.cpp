/*
 * A gift ends when its ten seconds run out or when its popup closes. A tap stops the countdown and
 * hands the gift over to the popup, through a list of objects and a callback that destroys the
 * gift. On both paths OnDisable drops the timer and asks GiftManager to begin the wait for the
 * next gift.
 */
#include "economy/gifts/CoinGift.h"

#include <nlohmann/json.hpp>

#include "economy/gifts/GiftManager.h"
#include "economy/gifts/UIPopupBoxAd.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"

void CoinGift::Start() {
    Debug::Log("Display a coin gift.");
    manager = Singleton<GiftManager>::Instance();
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(*this, &CoinGift::OnClickGift);
    timer = std::make_unique<Timer>(Lifetime);
    timer->Elapsed = [this] { timeOut = true; };
    timer->Start();
}

void CoinGift::Update() {
    // exchange reads and clears the flag in one step, so one elapse leads to one Destroy.
    if (timeOut.exchange(false)) GameObject::Destroy(gameObject());
}

void CoinGift::OnClickGift() {
    if (timer) timer->Stop();
    GameObject* popup = Prefab::Instantiate("Prefabs/AdPopupBox", gameObject()->root());
    auto* box = popup->GetComponent<UIPopupBoxAd>();
    if (!box) {
        Debug::LogError("Prefabs/AdPopupBox has no UIPopupBoxAd");
        return;
    }
    box->Price = UIPopupBoxAd::GiftCoins;
    // UIPopupBoxAd::Start reads this list: when it holds anything, the popup shows the video
    // button and hides the other two.
    box->BeDisabledObjs.emplace_back(gameObject());
    box->BeDisabledObjs.emplace_back(popup);
    box->OnCloseBox = [gift = Ref<CoinGift>(this)] {
        if (gift) gift->OnCloseBox();
    };
}

void CoinGift::OnCloseBox() { GameObject::Destroy(gameObject()); }

void CoinGift::OnDisable() {
    if (!timer) return;  // never started, or already gone
    // With the timer gone, a second OnDisable returns early, so one gift starts one spawn wait.
    timer.reset();
    if (manager) manager->StartSpawnTimer();
    Debug::Log("Wait 2 minutes");
}

void CoinGift::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["timerEnabled"] = timer && timer->Enabled();
}
