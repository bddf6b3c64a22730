/*
 * Shows the prop of a sign-in day and grants it on closing, not on opening. Both buttons and the
 * Escape key lead to OnCloseBtnClick, which has the UISigninPanel on the popup's parent sign the
 * day. The popup must therefore be a direct child of that panel, with SignItem set before Start
 * and TapDate before it closes.
 */
#include "economy/signin/UIGetItemPopupBox.h"

#include <nlohmann/json.hpp>

#include "character/models/PropAssets.h"
#include "data/DataManager.h"
#include "data/PlayerSave.h"
#include "economy/signin/UISigninPanel.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void UIGetItemPopupBox::Start() {
    DataManager& data = *DataManager::Instance;
    // Kept from the start, so that closing signs the day the popup was shown for.
    SigninDay = data.DataUser.SignDays;
    if (GameObject* image = gameObject()->Find("BackBox/ItemImage")) itemImage = image->GetComponent<Image>();
    for (const char* control : {"BackBox/CloseBtn", "BackBox/OkBtn"})
        if (GameObject* close = gameObject()->Find(control))
            if (auto* button = close->GetComponent<Button>())
                button->onClick.AddListener(*this, &UIGetItemPopupBox::OnCloseBtnClick);
    const std::string id = SignItem.Id.value_or("");
    const PropData* prop = nullptr;
    // The loop does not stop at a match, so of several entries with the same id the last one
    // counts.
    for (const PropData& entry : ItemsOf(data.DataJsonPropDat.PropDataList))
        if (entry.Id == id) prop = &entry;
    if (!prop) Debug::LogError("sign-in prop " + id + " is not in the prop list: its picture cannot be shown");
    else if (Image* image = itemImage.Get()) {
        image->sprite = PropAssets::LoadSprite(prop->ResPath);
        // Takes its size from the sprite, so it has to follow the assignment.
        image->SetNativeSize();
    }
    MenuSounds::Play("again");
}

void UIGetItemPopupBox::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnCloseBtnClick();
}

void UIGetItemPopupBox::OnCloseBtnClick() {
    // A button press and Escape can both arrive before the popup has gone; the flag lets the first
    // one through and keeps the prop from being granted twice.
    if (closing) return;
    closing = true;
    MenuSounds::Play("effect_button");
    // The prop and the day are one save; a save that fails closes the popup with neither.
    GameObject* parent = gameObject()->parent();
    auto* panel = parent ? parent->GetComponent<UISigninPanel>() : nullptr;
    if (!panel) Debug::LogError("prop-day popup outside the sign-in panel: the day is not signed");
    else
        panel->SignIn(SigninDay, TapDate, 0, [this](PlayerSave& save) {
            DataManager::Instance->AddUserProp(PropRecord(SignItem.Id.value_or(""), EUnlockType::Sign), save);
        });
    // Reached with or without a panel, so the player is not left with a popup that cannot be
    // closed.
    GameObject::Destroy(gameObject());
}

void UIGetItemPopupBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["SignItem"] = {{"Id", SignItem.Id.value_or("")}, {"Category", static_cast<int>(SignItem.Category)}};
    out["SigninDay"] = SigninDay;
}
