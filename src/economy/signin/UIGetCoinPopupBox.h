// A coin day's popup: collect the coins (then a video may add them once more), or double
// them with a video.
#pragma once

#include <functional>
#include <string>

#include "data/CatalogueRecords.h"
#include "menus/ScalablePanel.h"
#include "platform/core/Ref.h"

class UIGetCoinPopupBox : public ScalablePanel {
public:
    ::SignItem SignItem;
    // The local date the day's slot was tapped: the day this popup signs.
    std::string TapDate;

    void OnGetCoinBtnClick();
    void OnGetDoubleCoinBtnClick();
    void OnGetExtraCoinBtnClick();
    void OnCloseBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    // Flies the coins; when the last has left, runs `landed` on the popup if it is still there.
    void FlyCoins(std::function<void(UIGetCoinPopupBox&)> landed);
    // Asks for a video for the day's value. When it pays out, `pay` saves the payment, once
    // (`taken` is then set), and the coins fly, then `landed` runs.
    void PayAfterVideo(bool UIGetCoinPopupBox::*taken, std::function<bool(UIGetCoinPopupBox&, int)> pay,
                       std::function<void(UIGetCoinPopupBox&)> landed);
    // Pays `coins` and signs the day as one save; a save that fails closes the popup unpaid.
    bool SignToday(int coins);
    // Shrinks `part` to half size, then destroys the popup.
    void ShrinkAndClose(GameObject* part);

    Ref<GameObject> optionBackBox;
    Ref<GameObject> extraBackBox;
    int day = 0;
    // Each payment is taken once: the day's (collect or double) and the extra.
    bool dayPaid = false;
    bool extraPaid = false;
};
