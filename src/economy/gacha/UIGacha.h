#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "data/PlayerRecords.h"
#include "economy/coins/EconomyManager.h"
#include "economy/coins/IRefreshCoin.h"
#include "economy/gacha/EDrawOption.h"
#include "economy/gacha/GachaLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class PlayerSave;
class Button;
class ChargeBar;
class Text;
class TouchTimer;

// The capsule machine: a free draw every 30 minutes, draws for coins or a rewarded video,
// and a bonus draw when ten draws have filled the charge bar.
class UIGacha : public Component, public IRefreshCoin {
public:
    static constexpr int DrawPrice = 3;
    static constexpr float DrawCharge = 0.1f;
    static constexpr const char* PopupName = "GachaItemPopupBox";
    static constexpr const char* FirstDrawKey = "NextGachaTime";

    Ref<Text> RepeateRate;
    Ref<Text> GachaCoin;
    Ref<Button> TouchButton;
    Ref<Button> TouchAdButton;
    Ref<Button> ReturnBtn;
    Ref<TouchTimer> TouchTimerCom;
    Ref<::ChargeBar> ChargeBar;
    Ref<Animator> KnobAnimator;
    Ref<Animator> GachaPoolAnimator;
    Ref<Animator> GachaAnimator;
    PropRecord RandomProp;
    // The prize shown was not owned before its draw.
    bool RandomPropIsNew = false;
    bool IsAniming = false;
    bool IsTimerFree = false;
    std::optional<GachaLibrary> gachaLibrary;

    // The screen of a machine part: the animated objects and the timer sit two levels below it.
    static UIGacha* TwoLevelsAbove(const GameObject& part);

    // The entry points of the game screen's gacha button and of leaving.
    void Show();
    void Hide();

    void OnTouchBtnClick();
    void OnTouchAdBtnClick();
    void OnReturnBtnClick();
    // One draw: the prize, its price and its charge (and what `more` adds) are saved as one,
    // then the machine shows it, at once or after the prizes waiting before it. False when
    // nothing was drawn (no pool, or the save failed).
    bool DrawOptonally(EDrawOption option, const std::function<void(PlayerSave&)>& more = nullptr);
    void RefreshData();
    void RefreshCoin() override;
    // Shows the next paid prize when the machine is idle and on screen: a video draw paid while
    // another draw ran waits for that draw's prize popup to close.
    void ShowNextPrize();
    std::size_t waitingVideoPrizes() const { return paidPrizes.size(); }

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CoinRegistration coinDisplay;  // from OnEnable to OnDisable
    struct PaidPrize {
        PropRecord prize;
        bool isNew;
    };

    static void Animate(Animator* animator);

    std::deque<PaidPrize> paidPrizes;
};
