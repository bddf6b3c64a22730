// A coin day's popup: collect the coins (then a video may add them once more), or double
// them with a video.
#pragma once

#include "data/CatalogueRecords.h"
#include "menus/ScalablePanel.h"
#include "platform/core/Ref.h"

class UIGetCoinPopupBox : public ScalablePanel {
public:
    ::SignItem SignItem;

    void OnGetCoinBtnClick();
    void OnGetDoubleCoinBtnClick();
    void OnGetExtraCoinBtnClick();
    void OnCloseBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    // Flies the coins and, when the last has left, runs `paid`.
    void FlyCoins(std::function<void()> paid);
    // Asks for a video for the day's value; when it pays out, flies the coins, then runs `paid`.
    // A reward whose payment was already taken (`taken` set) pays nothing.
    void FlyCoinsAfterVideo(bool UIGetCoinPopupBox::*taken, std::function<void(UIGetCoinPopupBox&, int)> paid);
    void SignToday();
    // Shrinks `part` to half size, then destroys the popup.
    void ShrinkAndClose(GameObject* part);

    Ref<GameObject> optionBackBox;
    Ref<GameObject> extraBackBox;
    int day = 0;
    // Each payment is taken once: the day's (collect or double) and the extra.
    bool dayPaid = false;
    bool extraPaid = false;
};
