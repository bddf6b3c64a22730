/*
 * Builds the sign-in calendar and the two popups that hand out its rewards. BuildSigninPanel
 * registers the popup templates, creates the hidden panel with its board, slots, hint and close
 * button, and then gives these parts to UISigninPanel and the panel to the screen. The popups look
 * up their parts by name when they start, so names and nesting here must match the paths used
 * there.
 */
#include "economy/signin/SigninLayout.h"

#include "economy/signin/UIGetCoinPopupBox.h"
#include "economy/signin/UIGetItemPopupBox.h"
#include "economy/signin/UISigninPanel.h"
#include "localisation/LocalisedWidgets.h"
#include "menus/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Widgets;

namespace {
constexpr const char* GetCoinPopupBoxPath = "Prefabs/GetCoinPopupBox";
constexpr const char* GetItemPopupBoxPath = "Prefabs/GetItemPopupBox";
// 15 days in fives make three rows. DaySlot takes column 2 as the middle, so another column count
// needs another offset there.
constexpr int Days = 15, Columns = 5;
constexpr float SlotStepX = 172, SlotStepY = 250, FirstRowY = 285;

std::string Art(const char* name) { return std::string("UI/Signin/") + name; }

// The popup plate's title: on its inner panel, between the two corner stars.
void PlateTitle(GameObject* plate, const char* langKey) { Title(plate, langKey, {0, 222}, {520, 100}, 46); }

// Places the slot for a day counted from zero, left to right and then downwards, while its name
// counts from one: day 0 is "Day1".
GameObject* DaySlot(GameObject* container, int day) {
    const std::string name = "Day" + std::to_string(day + 1);
    const int row = day / Columns, column = day % Columns;
    // Day 7 is row 1, column 2, and stands at (0, 35); day 14 is row 2, column 4, and stands at
    // (344, -215).
    const Vector2 at{(static_cast<float>(column) - 2) * SlotStepX, FirstRowY - static_cast<float>(row) * SlotStepY};
    Image* plate = Picture(name.c_str(), container, Art("DaySlot"), at);
    GameObject* slot = plate->gameObject();
    Label("DayText", slot, {0, 76}, {150, 40}, 28);
    FitInto(Picture("Icon", slot, Art("CoinPile"), {0, -2}), {120, 104});
    Label("ValueText", slot, {0, -68}, {150, 44}, 34);
    // A new slot starts with this picture, which is also the last of the three that UISigninPanel
    // receives in StatusSprs.
    Paint(Stretched("Status", slot), Sprite::Load(Art("will_be_signed")));
    return slot;
}

// Two plates lie in the same place. The first offers the day's coins; the second stays inactive
// until a plain collection has flown its coins.
void BuildCoinPopup(GameObject& root) {
    Veil(&root);

    GameObject* option = Picture("OptionBackBox", &root, Art("PopupPlate"), {0, 0})->gameObject();
    PlateTitle(option, "sign_coin_title");
    Picture("Coin", option, Art("CoinPile"), {-70, 80})->rectTransform()->sizeDelta = {170, 170};
    Label("Amount", option, {90, 80}, {200, 100}, 64);
    PillButton("GetCoinBtn", option, "sign_collect", {-170, -200}, false);
    PillButton("GetDoubleCoinBtn", option, "sign_double", {170, -200}, true);

    GameObject* extra = Picture("ExtraBackBox", &root, Art("PopupPlate"), {0, 0})->gameObject();
    PlateTitle(extra, "sign_extra_title");
    // Holds picture and text together; the popup reaches the text as "ExtraCoin/ExtraText", so
    // this level has to stay.
    GameObject* extraCoin = Rect("ExtraCoin", extra, {0, 80}, {400, 170});
    Picture("Coin", extraCoin, Art("CoinPile"), {-80, 0})->rectTransform()->sizeDelta = {170, 170};
    Label("ExtraText", extraCoin, {90, 0}, {200, 100}, 64);
    PillButton("GetExtraCoinBtn", extra, "sign_extra", {0, -200}, true);
    // The first plate has no close button: the popup wires one on the extra plate alone, when the
    // day is already paid.
    MakeButton(Picture("CloseBtn", extra, Art("BtnClose"), {335, 275}));
    extra->SetActive(false);

    root.AddComponent<UIGetCoinPopupBox>();
}

void BuildItemPopup(GameObject& root) {
    Veil(&root);
    GameObject* box = Picture("BackBox", &root, Art("PopupPlate"), {0, 0})->gameObject();
    PlateTitle(box, "sign_item_title");
    // Starts without a sprite: the popup loads the prop's picture into it and then takes the
    // picture's own size in place of 100 by 100.
    Rect("ItemImage", box, {0, 20}, {100, 100})->AddComponent<Image>()->raycastTarget = false;
    // This button and CloseBtn share one handler, so either of them grants the prop and signs the
    // day.
    PillButton("OkBtn", box, "sign_ok", {0, -220}, false);
    MakeButton(Picture("CloseBtn", box, Art("BtnClose"), {335, 275}));
    root.AddComponent<UIGetItemPopupBox>();
}
}  // namespace

void BuildSigninPanel(GameObject& gamePanel, UIController& screen) {
    Prefab::Register(GetCoinPopupBoxPath, BuildCoinPopup);
    Prefab::Register(GetItemPopupBoxPath, BuildItemPopup);

    GameObject* panel = Veil(GameObject::Create("SigninPanel", &gamePanel))->gameObject();
    // Hidden before the children and the component are added, so the panel is not active while its
    // fields are still unset.
    panel->SetActive(false);

    GameObject* box = Picture("Box", panel, Art("Board"), {0, 20})->gameObject();
    // On the ribbon, between its notched ends.
    Title(box, "sign_title", {0, 540}, {520, 100}, 54, Palette::Cream);
    GameObject* container = Rect("SigninItemsContainer", box, {0, -85}, {880, 990});
    for (int day = 0; day < Days; ++day) DaySlot(container, day);
    Text* hint = Fitted(Label("Hint", box, {0, -548}, {860, 60}, 32));
    Button* close = MakeButton(Picture("CloseBtn", box, Art("BtnClose"), {430, 560}));

    auto* signin = panel->AddComponent<UISigninPanel>();
    signin->GetCoinPopupBoxBlueprint = GetCoinPopupBoxPath;
    signin->GetItemPopupBoxBlueprint = GetItemPopupBoxPath;
    signin->SigninItemsContainer = container;
    signin->HintText = hint;
    // The order fixes the indices: has_signed is 0, be_signing 1 and will_be_signed 2.
    for (const char* status : {"has_signed", "be_signing", "will_be_signed"})
        signin->StatusSprs.push_back(Sprite::Load(Art(status)));
    close->onClick.AddListener(*signin, &UISigninPanel::OnCloseBtnClick);
    screen.SignPanel = panel;
}
