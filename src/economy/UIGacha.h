#pragma once

#include <optional>

#include "data/PlayerRecords.h"
#include "economy/EDrawOption.h"
#include "economy/GachaLibrary.h"
#include "economy/IRefreshCoin.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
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
    void DrawOptonally(EDrawOption option);
    void RefreshData();
    void RefreshCoin() override;
    // A video draw paid while another draw ran starts once that draw's prize popup has closed.
    void DrawWaitingVideoPrize();
    int waitingVideoPrizes() const { return waitingVideoDraws; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The reward of a video draw: it waits while another draw runs.
    void OnVideoRewarded();
    static void Animate(Animator* animator);

    int waitingVideoDraws = 0;
};
