/*
 * Builds the outfit buttons and category pins and connects them to OutfitTools and CategoryPins
 * components that it adds to the game panel. The layout sets only starting states; those
 * components' Update methods then show and hide what is built here. The pins hang on the
 * third-level panel and the second-level tabs, so the menus must exist before BuildCategoryPins is
 * called.
 */
#include "menus/outfits/OutfitToolsLayout.h"

#include <stdexcept>

#include "localisation/LocalisedWidgets.h"
#include "menus/UIController.h"
#include "menus/dressup/SecMenu.h"
#include "menus/outfits/CategoryPins.h"
#include "menus/outfits/OutfitTools.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

using namespace Widgets;

namespace {
// A little smaller than the corners' buttons: three fit between the coin box and the gacha button.
// They keep to the gacha button on wide screens, which give the room on the left.
constexpr float ButtonSize = 120;
constexpr float TopRowY = -90;

// The name serves as both object name and picture name: "UndoBtn" loads "UI/Game/UndoBtn". As
// click is a plain function pointer, the lambdas passed in cannot capture and receive the tools as
// an argument.
GameObject* RoundButton(const char* name, GameObject* parent, float x, void (*click)(OutfitTools&), OutfitTools& tools) {
    Image* image = Picture(name, parent, std::string("UI/Game/") + name, {x, TopRowY}, {1, 1});
    image->GetComponent<RectTransform>()->sizeDelta = {ButtonSize, ButtonSize};
    OutfitTools* owner = &tools;
    MakeButton(image)->onClick.AddListener(*owner, [owner, click] { click(*owner); });
    return image->gameObject();
}
}

void BuildOutfitButtons(GameObject& gamePanel, GameObject& fadeBtns) {
    auto* tools = gamePanel.AddComponent<OutfitTools>();
    GameObject* row = Stretched("OutfitBtns", &fadeBtns);
    // The three x positions are 130 apart, which leaves a gap of 10 between buttons 120 wide;
    // changing ButtonSize means moving them too.
    tools->UndoBtn = RoundButton(
        "UndoBtn", row, -652, [](OutfitTools& t) { t.OnUndoBtnClick(); }, *tools);
    tools->DiceBtn = RoundButton(
        "DiceBtn", row, -522, [](OutfitTools& t) { t.OnDiceBtnClick(); }, *tools);
    tools->RedoBtn = RoundButton(
        "RedoBtn", row, -392, [](OutfitTools& t) { t.OnRedoBtnClick(); }, *tools);
    // Hidden until OutfitTools::Update finds a step to take; the dice stay visible.
    tools->UndoBtn->SetActive(false);
    tools->RedoBtn->SetActive(false);
}

void BuildCategoryPins(GameObject& gamePanel, UIController& screen) {
    auto* pins = gamePanel.AddComponent<CategoryPins>();
    GameObject* panel = screen.Menus ? screen.Menus->Find("ThirPanel") : nullptr;
    // Thrown for a wrong build order, which is a programming mistake and not a state to recover
    // from.
    if (!panel || !screen.SecMenu) throw std::logic_error("the pins need the menus built first");
    // Beside the third level's top, clear of its items and of the tabs.
    Image* button = Picture("PinBtn", panel, "UI/Game/PinBtn", {-70, -64}, {0, 1});
    button->GetComponent<RectTransform>()->sizeDelta = {ButtonSize - 10, ButtonSize - 10};
    MakeButton(button)->onClick.AddListener(*pins, &CategoryPins::OnPinBtnClick);
    pins->PinBtn = button->gameObject();
    // One mark per tab, in tab order: CategoryPins works out a mark's category from its index, so
    // skipping a tab would shift all later marks.
    for (const auto& tab : screen.SecMenu->Toggles) {
        Image* mark = Picture("PinMark", tab->gameObject(), "UI/Game/PinMark", {-16, -16}, {1, 1});
        // The mark lies over the tab's corner and must not catch the clicks meant for the tab.
        mark->raycastTarget = false;
        mark->gameObject()->SetActive(false);
        pins->Marks.emplace_back(mark->gameObject());
    }
}
