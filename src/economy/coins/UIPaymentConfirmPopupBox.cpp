/*
 * Shows a prop's picture and price and buys the prop on confirmation. ShowData fills the popup,
 * Start binds the buttons, and a press on confirm leads through OnConfirmBtnClick to Buy, which
 * charges the price and removes the lock mask.
 */
#include "economy/coins/UIPaymentConfirmPopupBox.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/DataManager.h"
#include "data/PlayerSave.h"
#include "economy/coins/EconomyManager.h"
#include "localisation/LocalisedToast.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Searches only while the Ref is empty. A part that is missing gives null and is searched for
// again at the next call.
template <class T>
T* Cached(Ref<T>& kept, const GameObject& popup, const char* path) {
    if (!kept)
        if (GameObject* found = popup.Find(path)) kept = found->GetComponent<T>();
    return kept.Get();
}
}  // namespace

Image* UIPaymentConfirmPopupBox::IconImg() { return Cached(iconImg, *gameObject(), "BacBox/IconImg"); }

Text* UIPaymentConfirmPopupBox::UnlockValueText() { return Cached(unlockValueText, *gameObject(), "BacBox/UnlockValueText"); }

void UIPaymentConfirmPopupBox::Start() {
    IconImg();
    UnlockValueText();
    // The cancel handler holds a Ref, so a press after the popup is gone does nothing.
    Ref<GameObject> self = gameObject();
    if (GameObject* cancel = gameObject()->Find("BacBox/CancelBtn"))
        if (auto* button = cancel->GetComponent<Button>())
            button->onClick.AddListener([self] {
                if (GameObject* popup = self.Get()) popup->SetActive(false);
            });
    if (GameObject* confirm = gameObject()->Find("BacBox/ConfirmBtn"))
        if (auto* button = confirm->GetComponent<Button>())
            button->onClick.AddListener(*this, &UIPaymentConfirmPopupBox::OnConfirmBtnClick);
}

void UIPaymentConfirmPopupBox::ShowData(const std::shared_ptr<BaseModel>& baseProp) {
    if (!baseProp) return;
    if (Image* icon = IconImg()) icon->sprite = Sprite::Load(baseProp->IconPath.value_or(""));
    if (Text* value = UnlockValueText()) value->text = std::to_string(baseProp->UnlockValue);
}

// With the mask, the prop, its id or the loaded data missing, the popup closes and nothing is
// charged.
void UIPaymentConfirmPopupBox::OnConfirmBtnClick() {
    if (LockedMaskObj && BaseProp && BaseProp->Id && DataManager::Instance) {
        // The balance is checked again: it may have dropped since the popup opened.
        if (DataManager::Instance->DataUser.GachaCoin >= BaseProp->UnlockValue) Buy(*BaseProp->Id, BaseProp->UnlockValue);
        else LocalisedToast::Show(LocalisedToast::TooFewCoins);
    }
    gameObject()->SetActive(false);
}

// Expects loaded data, which OnConfirmBtnClick has checked. A price of 200 is paid as -200, so a
// balance of 500 becomes 300.
void UIPaymentConfirmPopupBox::Buy(const std::string& id, int price) {
    // The price and the unlock are one save: neither is kept without the other.
    const bool bought =
        EconomyManager::Pay("unlockprop", -price, [&id](PlayerSave& save) { DataManager::Instance->UnlockItem(id, save); });
    // Looked up after the payment and hidden only if it was saved; after a failed save the item
    // still shows as locked.
    if (GameObject* mask = LockedMaskObj.Get(); bought && mask) mask->SetActive(false);
}

void UIPaymentConfirmPopupBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["BaseProp"] = BaseProp && BaseProp->Id ? *BaseProp->Id : "";
    out["UnlockValue"] = BaseProp ? BaseProp->UnlockValue : 0;
    out["LockedMaskObj"] = LockedMaskObj ? LockedMaskObj->name : "";
}
