#pragma once

#include <memory>

#include "data/Models.h"
#include "menus/IPaymentConfirmPopupBox.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Text;

// Asks the player to confirm buying a coin-locked prop; on confirmation deducts the price,
// saves, redraws the coin displays and unlocks the prop. Each request makes a new popup; a
// closed one stays behind inactive.
// LockedMaskObj is the "LockedMask" of the menu item being bought, BaseProp that item's prop.
class UIPaymentConfirmPopupBox : public Component, public IPaymentConfirmPopupBox {
public:
    // Found below the popup on first use, since ShowData runs before the popup starts.
    Image* IconImg();
    Text* UnlockValueText();

    void ShowData(const std::shared_ptr<BaseModel>& baseProp) override;
    void OnConfirmBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void Buy(const std::string& id, int price);

    Ref<Image> iconImg;
    Ref<Text> unlockValueText;
};
