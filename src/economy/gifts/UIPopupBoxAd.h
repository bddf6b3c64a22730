// The coin-gift popup: collect the gift, double it with a video, or (for a floating gift) take
// it with a video without restarting the gift period.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

class UIPopupBoxAd : public Component {
public:
    static constexpr int GiftCoins = 5;

    Ref<Text> PriceText;
    std::function<void()> OnCloseBox;
    std::vector<Ref<GameObject>> BeDisabledObjs;
    int Price = 0;

    void OnGetBtnClick();
    void OnDoubleRewardBtnClick();
    void OnAdBtnClick();
    void OnCloseBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    // Pays `coins` and restarts the gift period as one save, then flies the coins and closes the
    // popup. Only the first collection pays: the popup stays until its coins have flown. A save
    // that fails pays nothing and leaves the popup open.
    void Collect(int coins, const char* tag);

    bool collected = false;
};
