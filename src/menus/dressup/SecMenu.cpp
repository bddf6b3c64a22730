/*
 * Turns a tap on a second-level tab into a filled third level. SecItemRespond notes the open tab
 * here and on the UIController, sets the rule of the third level's toggle group and calls
 * SpawnChildMenu, which destroys the old items and starts FillThirdLevel as a coroutine. That
 * routine waits until the old items are gone, builds the new ones and then lets the ThirMenu on
 * the same content mark the recorded choice. Each item's control carries an IdentityTag, through
 * which ThirMenu later learns what was tapped. Locked props lead to OnCoinBtnClick instead.
 */
#include "menus/dressup/SecMenu.h"

#include <nlohmann/json.hpp>

#include "character/outfits/Wardrobe.h"
#include "data/Availability.h"
#include "data/DataHandler.h"
#include "data/DataManager.h"
#include "data/IdentityTag.h"
#include "data/Misc.h"
#include "data/ResourcesManager.h"
#include "menus/IPaymentConfirmPopupBox.h"
#include "menus/UIController.h"
#include "menus/dressup/MenuSounds.h"
#include "menus/dressup/TabDots.h"
#include "menus/dressup/TabRow.h"
#include "menus/dressup/ThirMenu.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
Image* ImageAt(GameObject& item, std::string_view path) {
    GameObject* found = item.Find(path);
    return found ? found->GetComponent<Image>() : nullptr;
}
}

// Without a DataManager at this point dataItems stays null, and SecItemRespond then ignores the
// tabs.
void SecMenu::Start() {
    TabRow::Wire(Group, *this, Toggles, [this](bool isOn) { SecItemRespond(isOn); });
    if (DataManager::Instance) dataItems = &DataManager::Instance->DataItem;
}

// The tab being left reports too, with isOn false; only the tab that comes on opens a category.
void SecMenu::SecItemRespond(bool isOn) {
    if (!isOn) return;
    UIController* ui = UIController::Instance;
    // The tab's sibling index is used directly as the index into SecItems, so the tabs must stand
    // in the hierarchy in the order of the catalogue.
    const int open = TabRow::OpenIndex(Group.Get());
    if (!ui || open < 0 || !dataItems) return;
    index = open;
    // Set before SpawnChildMenu, because the refill asks the UIController for the category code.
    ui->SecIndex = index;
    const auto& firItems = ItemsOf(dataItems->FirItems);
    if (ui->FirIndex < 0 || ui->FirIndex >= static_cast<int>(firItems.size())) return;
    const auto& secItems = ItemsOf(firItems[ui->FirIndex].SecItems);
    if (index >= static_cast<int>(secItems.size())) return;
    // The group's rule is set before the new toggles join it. A category that keeps one item
    // chosen forbids switching the last one off; the others let the player take the item off by
    // tapping it again.
    if (GameObject* content = ChildMenu.Get())
        if (auto* group = content->GetComponent<ToggleGroup>())
            group->allowSwitchOff = !Wardrobe::KeepsOneChosen(secItems[index].NormalSprite.value_or(""));
    SpawnChildMenu();
    MenuSounds::PlayUnlessPlaying("effect_button");
}

// Destroyed items stay among the children for a while, so the refill cannot happen here. The
// colour boxes are closed as well, since they show the colours of a prop whose item is going away.
void SecMenu::SpawnChildMenu() {
    Sprite::ReleaseUnused();
    if (GameObject* content = ChildMenu.Get()) {
        for (const auto& item : content->childList()) GameObject::Destroy(item.get());
        if (auto* thirMenu = content->GetComponent<ThirMenu>()) thirMenu->CloseColorBoxes();
    }
    // A second category change within one frame replaces the fill that is waiting.
    if (filling) StopCoroutine(filling);
    filling = StartCoroutine(FillThirdLevel());
}

// Without content this answers false, which ends the wait in FillThirdLevel; the routine then
// finds the content null and stops.
bool SecMenu::HasDyingItems() const {
    const GameObject* content = ChildMenu.Get();
    if (!content) return false;
    for (const auto& item : content->childList())
        if (item->IsDestroyPending()) return true;
    return false;
}

Routine SecMenu::FillThirdLevel() {
    // Input arrives between frames, so the items destroyed by a tap go at the end of the next
    // frame: wait until they are gone.
    co_await NextFrame{};
    // Items still waiting for destruction would take up places among the children. ThirMenu
    // matches a recorded sibling index against its list of toggles, so leftovers would shift the
    // places and mark the wrong item.
    co_await Until{[this] { return !HasDyingItems(); }};
    // Looked up only after the wait, because either may have gone in the meantime.
    UIController* ui = UIController::Instance;
    GameObject* content = ChildMenu.Get();
    if (!ui || !content) co_return;
    const std::string code = ui->CategoryCode();
    CategoryItems items = ItemsOfCategory(code);
    propArray = std::move(items.props);
    // ItemsOfCategory also gives an empty result when the first prop is null, so the front element
    // can be used without a check below.
    if (propArray.empty()) {
        Debug::LogError("the category " + code + " offers no prop");
        co_return;
    }
    const std::vector<PropData>& prizes = items.prizes;
    // The first prop decides for the whole category: repeatable props get buttons, since each tap
    // adds another one, and the rest get toggles, since one is worn at a time.
    const bool isToggle = !std::dynamic_pointer_cast<RepeatableModel>(propArray.front());
    auto* thirMenu = content->GetComponent<ThirMenu>();
    if (thirMenu) thirMenu->ShowFirstItem();
    const std::string& blueprint = isToggle ? ThirItemToggle : ThirItemBtn;
    // Positions count from 0 in each of the two loops. With 2 prizes and 3 offered props the tags
    // hold 0, 1, 0, 1, 2, so a position alone does not identify an item in the row.
    for (int i = 0; i < static_cast<int>(prizes.size()); ++i) {
        GameObject* item = MakeItem(blueprint, prizes[i], i, isToggle);
        // The same key drives the dots on the tabs; ThirMenu::TakeRedDot deletes it once the item
        // is chosen.
        if (PlayerPrefs::HasKey("late_" + prizes[i].Id.value_or(""))) TabDots::ShowRedDot(*item, true);
    }
    for (int i = 0; i < static_cast<int>(propArray.size()); ++i) {
        GameObject* item = MakeItem(blueprint, *propArray[i], i, isToggle);
        ShowLock(*item, propArray[i]);
    }
    if (!thirMenu) co_return;
    // Initialize has to come first: ShowChosen looks the recorded item up in the list it builds.
    if (isToggle) thirMenu->Initialize();
    thirMenu->ShowChosen();
}

// The prizes are found through the Category of the first offered prop, not through the code. A
// category that offers nothing therefore yields no prizes either.
SecMenu::CategoryItems SecMenu::ItemsOfCategory(const std::string& code) {
    CategoryItems items;
    items.props = Streategy::SelectPropArray(code).value_or(ModelArray{});
    if (items.props.empty() || !items.props.front()) return {};
    items.prizes = DataHandler::HandleUserData(items.props.front()->Category.value_or(""));
    return items;
}

// The item is a wrapper, and its child named Toggle or Button carries the tag and the listener.
// ThirMenu relies on this shape: it steps from a toggle to its parent, or from the item to its
// Button, to get from one to the other.
GameObject* SecMenu::MakeItem(const std::string& blueprint, const PropFields& prop, int position, bool isToggle) {
    GameObject* item = Prefab::Instantiate(blueprint, ChildMenu.Get());
    GameObject* control = item->Find(isToggle ? "Toggle" : "Button");
    if (!control) throw std::runtime_error("the item template " + blueprint + " has no control");
    if (Image* icon = ImageAt(*item, isToggle ? "Toggle/Background" : "Button"))
        icon->sprite = Sprite::Load(prop.IconPath.value_or(""));
    auto* tag = control->AddComponent<IdentityTag>();
    tag->IdentityInfo = {prop.Id.value_or(""), prop.Category.value_or(""), position, prop.UnlockType};
    ThirMenu* thirMenu = ChildMenu->GetComponent<ThirMenu>();
    if (isToggle) {
        auto* toggle = control->GetComponent<Toggle>();
        // The toggle joins the group before the listener is added, so joining cannot reach
        // ThirItemToggleRespond through this toggle.
        toggle->SetGroup(ChildMenu->GetComponent<ToggleGroup>());
        if (thirMenu) toggle->onValueChanged.AddListener(*thirMenu, &ThirMenu::ThirItemToggleRespond);
    } else if (thirMenu) {
        // Held through a Ref and looked up at the tap, because the item may have been destroyed by
        // then.
        Ref<GameObject> held = item;
        control->GetComponent<Button>()->onClick.AddListener(*thirMenu, [thirMenu, held] {
            if (GameObject* tapped = held.Get()) thirMenu->ThirItemBtnRespond(*tapped);
        });
    }
    return item;
}

// Called for offered props only, so a prize never shows a lock. A template without a LockedMask is
// left as it is.
void SecMenu::ShowLock(GameObject& item, const std::shared_ptr<BaseModel>& prop) {
    GameObject* mask = item.Find("LockedMask");
    if (!mask || !Availability::OfProp(*prop).Locked) return;
    mask->SetActive(true);
    if (GameObject* value = mask->Find("ValueText"))
        if (auto* text = value->GetComponent<Text>()) text->text = std::to_string(prop->UnlockValue);
    // The listener shares ownership of the prop, which keeps it alive even after propArray has
    // been replaced by another category's.
    Ref<GameObject> held = &item;
    if (auto* button = mask->GetComponent<Button>())
        button->onClick.AddListener(*this, [this, held, prop] {
            if (GameObject* tapped = held.Get()) OnCoinBtnClick(*tapped, prop);
        });
}

// No coins are taken here: the prop and its mask are handed to the confirmation popup. Having
// exactly the price is enough: with a price of 50, 49 coins bring the hint and 50 the
// confirmation.
void SecMenu::OnCoinBtnClick(GameObject& item, const std::shared_ptr<BaseModel>& baseProp) {
    if (!DataManager::Instance || !baseProp) return;
    auto* resources = Singleton<ResourcesManager>::Instance();
    GameObject* root = gameObject()->root();
    if (DataManager::Instance->DataUser.GachaCoin < baseProp->UnlockValue) {
        if (auto popup = resources->InsufficientHintPopupBoxBlueprint()) Prefab::Instantiate(*popup, root);
        return;
    }
    auto path = resources->PaymentConfirmPopupBoxBlueprint();
    if (!path) return;
    GameObject* popup = Prefab::Instantiate(*path, root);
    auto* confirm = popup->GetComponent<IPaymentConfirmPopupBox>();
    if (!confirm) {
        Debug::LogError("the payment confirmation template " + *path + " has no confirmation popup");
        return;
    }
    // The popup gets its mask and prop before ShowData runs.
    confirm->LockedMaskObj = item.Find("LockedMask");
    confirm->BaseProp = baseProp;
    confirm->ShowData(baseProp);
}

void SecMenu::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["index"] = index;
    nlohmann::json offered = nlohmann::json::array();
    // A null prop still takes a place, so the list lines up with propArray index by index.
    for (const auto& prop : propArray) offered.push_back(prop ? prop->Id.value_or("") : "");
    out["propArray"] = std::move(offered);
    out["ChildMenu"] = ChildMenu ? nlohmann::json(ChildMenu->name) : nlohmann::json(nullptr);
}
