/*
 * Asks the player to confirm buying a prop with coins. ShowData fills in the picture and the
 * price, and a confirmed purchase goes through Buy, which charges, saves and then unlocks, undoing
 * its changes if a step throws. BaseProp and LockedMaskObj must be set before the confirm button
 * is used, or the click only closes the popup.
 */
#include "economy/UIPaymentConfirmPopupBox.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Finds the component on first use and keeps it, so ShowData works even before Start has run. A
// failed search is not remembered: the result is null and the next call searches again.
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
    Ref<GameObject> self = gameObject();
    if (GameObject* cancel = gameObject()->Find("BacBox/CancelBtn"))
        if (auto* button = cancel->GetComponent<Button>())
            button->onClick.AddListener([self] {
                if (GameObject* popup = self.Get()) popup->SetActive(false);
            });
    if (GameObject* confirm = gameObject()->Find("BacBox/ConfirmBtn"))
        if (auto* button = confirm->GetComponent<Button>()) button->onClick.AddListener([this] { OnConfirmBtnClick(); });
}

// Only draws the prop and doesn't store it. OnConfirmBtnClick buys what BaseProp holds, so both
// must be the same prop. A null prop leaves the old picture and price.
void UIPaymentConfirmPopupBox::ShowData(const std::shared_ptr<BaseModel>& baseProp) {
    if (!baseProp) return;
    if (Image* icon = IconImg()) icon->sprite = Sprite::Load(baseProp->IconPath.value_or(""));
    if (Text* value = UnlockValueText()) value->text = std::to_string(baseProp->UnlockValue);
}

void UIPaymentConfirmPopupBox::OnConfirmBtnClick() {
    // The balance is checked again: it may have dropped since the popup opened.
    if (LockedMaskObj && BaseProp && BaseProp->Id && DataManager::Instance &&
        DataManager::Instance->DataUser.GachaCoin >= BaseProp->UnlockValue)
        Buy(*BaseProp->Id, BaseProp->UnlockValue);
    // Closes whether or not the purchase went through; Buy catches standard exceptions itself, so
    // its failures get here too.
    gameObject()->SetActive(false);
}

// The caller must have checked the data manager, the mask and the balance, as they are used here
// without a test.
void UIPaymentConfirmPopupBox::Buy(const std::string& id, int price) {
    DataManager& data = *DataManager::Instance;
    // Balance and list length are noted before anything changes, for the handler below: with 10
    // coins and a price of 4 the balance drops to 6, and a failure sets it back to 10.
    const int balance = data.DataUser.GachaCoin;
    // Held by reference, so the handler sees the list as UnlockItem left it, even if there was
    // none before; a missing list counts as 0 entries.
    auto& unlocked = data.DataUnlocked.UnlockedVideoItemList;
    const std::size_t listed = unlocked ? unlocked->size() : 0;
    try {
        data.DataUser.GachaCoin -= price;
        // The charge is saved before the unlock, so a save that throws goes to the handler before
        // UnlockItem is reached.
        data.SaveUserData("unlockprop");
        EconomyManager::RefreshAllCoin();
        LockedMaskObj->SetActive(false);
        Ref<GameObject> mask = LockedMaskObj;
        data.UnlockItem(id, [mask] {
            if (GameObject* shown = mask.Get()) shown->SetActive(false);
        });
    } catch (const std::exception& e) {
        // Paid but not unlocked (or not saved): the player gets the coins and the lock back.
        Debug::LogError("buying " + id + " failed, coins returned: " + e.what());
        // Cuts off what was appended since: a list grown from 5 to 6 entries returns to 5. This
        // relies on new entries going to the end.
        if (unlocked && unlocked->size() > listed) unlocked->resize(listed);
        data.DataUser.GachaCoin = balance;
        if (GameObject* mask = LockedMaskObj.Get()) mask->SetActive(true);
        // The lower balance may already be saved, so the restored one is saved over it. Its own
        // try keeps a second failure from skipping the redraw.
        try {
            data.SaveUserData("unlockprop");
        } catch (const std::exception& again) {
            Debug::LogError("the returned coins are not saved: " + std::string(again.what()));
        }
        // The displays may still show the reduced balance from the redraw after the charge.
        EconomyManager::RefreshAllCoin();
    }
}

void UIPaymentConfirmPopupBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["BaseProp"] = BaseProp && BaseProp->Id ? *BaseProp->Id : "";
    out["UnlockValue"] = BaseProp ? BaseProp->UnlockValue : 0;
    out["LockedMaskObj"] = LockedMaskObj ? LockedMaskObj->name : "";
}
