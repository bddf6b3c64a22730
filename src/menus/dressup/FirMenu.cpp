/*
 * Carries a tap on a first-level tab down to the levels below it. Start wires the toggles to
 * ItemRespond and gives the tabs their catalogue pictures. ItemRespond records the open index here
 * and in the UIController, fills the second-level tabs from that entry, switches the first of them
 * on and, while the lower levels are not out, asks the UIController to extend them. The catalogue
 * is reached through a pointer into DataManager that Start takes once; without it a tap changes
 * nothing.
 */
#include "menus/dressup/FirMenu.h"

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "menus/UIController.h"
#include "menus/dressup/MenuSounds.h"
#include "menus/dressup/SecMenu.h"
#include "menus/dressup/TabRow.h"
#include "menus/dressup/UIArrow.h"
#include "platform/animation/Tween.h"
#include "platform/core/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

void FirMenu::Start() {
    TabRow::Wire(Group, *this, Toggles, [this](bool isOn) { ItemRespond(isOn); });
    if (DataManager::Instance) dataItems = &DataManager::Instance->DataItem;
    // Each tab shows its catalogue entry's picture.
    if (!dataItems) return;
    const auto& entries = ItemsOf(dataItems->FirItems);
    for (std::size_t k = 0; k < Toggles.size() && k < entries.size(); ++k)
        if (GameObject* background = Toggles[k] ? Toggles[k]->gameObject()->Find("Background") : nullptr)
            if (auto* image = background->GetComponent<Image>()) image->sprite = Sprite::Load(entries[k].Sprite.value_or(""));
}

void FirMenu::ItemRespond(bool isOn) {
    // Only the tab that goes on does the work; a tab going off is ignored.
    if (!isOn) return;
    UIController* ui = UIController::Instance;
    const int open = TabRow::OpenIndex(Group.Get());
    if (!ui || open < 0 || !dataItems) return;
    index = open;
    ui->FirIndex = index;
    const auto& entries = ItemsOf(dataItems->FirItems);
    if (index >= static_cast<int>(entries.size())) {
        Debug::LogError("first-level tab " + std::to_string(index) + " has no catalogue entry");
        return;
    }
    // Filled before a second-level tab is switched on below, so that tab already has its pictures
    // and is active.
    FillSecondLevel(entries[index]);

    if (SecMenu* second = ui->SecMenu.Get()) {
        if (second->Group) {
            // With all tabs off first, the front one goes from off to on even if it was already
            // the open one under the previous first-level tab.
            second->Group->SetAllTogglesOff();
            second->Group->allowSwitchOff = false;
        }
        if (!second->Toggles.empty() && second->Toggles.front()) second->Toggles.front()->SetIsOn(true);
    }

    if (!ui->SecThirdMenuIsExpanding) {
        UIArrow* arrow = UIArrow::Instance;
        if (arrow && arrow->IsUp) {
            arrow->IsUp = false;
            arrow->ChangeSpriteTo("down");
            ui->SecThirdStretch("extend", true);
        } else {
            if (Tween* collection = ui->CollectionMenuTween.Get()) collection->PlayBackward();
            ui->SecThirdStretch("extend", false);
        }
    }
    MenuSounds::PlayUnlessPlaying("effect_button");
}

void FirMenu::FillSecondLevel(const FirItem& entry) const {
    GameObject* menu = ChildMenu.Get();
    if (!menu) return;
    const auto& secItems = ItemsOf(entry.SecItems);
    for (int k = 0; k < menu->childCount(); ++k) {
        GameObject* tab = menu->GetChild(k);
        // With 4 categories and 7 tabs, tabs 0 to 3 get pictures and are shown and tabs 4 to 6 are
        // hidden; a category beyond the last child gets no tab.
        const bool used = k < static_cast<int>(secItems.size());
        if (used) {
            if (GameObject* background = tab->Find("Background"))
                if (auto* image = background->GetComponent<Image>())
                    image->sprite = Sprite::Load(secItems[k].NormalSprite.value_or(""));
            if (GameObject* checkmark = tab->Find("Background/Checkmark"))
                if (auto* image = checkmark->GetComponent<Image>())
                    image->sprite = Sprite::Load(secItems[k].PressSprite.value_or(""));
        }
        tab->SetActive(used);
    }
}

void FirMenu::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["index"] = index;
    out["ChildMenu"] = ChildMenu ? nlohmann::json(ChildMenu->name) : nlohmann::json(nullptr);
}
