/*
 * Builds the collection screen as a tree of game objects in two halves: the menu on the canvas,
 * and a display body with its own camera off the stage. The cell template is registered before the
 * list that asks for it by path. Controls are wired to the CollectionMenu as they are made, and it
 * is handed the list, title, input and panel it works on. Object names are part of the contract,
 * because CollectionMenu finds the scroll content, the cells' pictures and the slot buttons by
 * name.
 */
#include "collection/CollectionLayout.h"

#include "character/BodyLayout.h"
#include "collection/CollectionMenu.h"
#include "collection/LoopScrollCallback.h"
#include "collection/TemplateCamera.h"
#include "collection/TemplateController.h"
#include "localisation/LocalisedWidgets.h"
#include "menus/UIController.h"
#include "menus/outfits/OutfitTools.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoopScrollRect.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Widgets;

namespace {
// Both the key the template is registered under and the path the list asks for, so the two must
// stay the same.
constexpr const char* CellTemplatePath = "Prefabs/TemplateCell";
// Far off the stage, where the game's camera never looks.
constexpr Vector3 DisplayPosition{100, 0, 0};
constexpr float DisplayBodyScale = 0.78f;
constexpr Vector3 DisplayBodyPosition{0, 0.2f, 0};
// A third of the 1080 x 1920 screen: 360 x 640 pictures, the blank picture's size.
constexpr ViewportRect DisplayView{0, 0, 1.0f / 3, 1.0f / 3};
// Also the length of the slide: the panel starts one full height below its place.
constexpr float MenuHeight = 560;

// Gives the path a builder for one cell. CollectionMenu::CellImage looks for "Mask/Body" in it, so
// those names and their nesting must stay.
void RegisterCellTemplate() {
    Prefab::Register(CellTemplatePath, [](GameObject& cell) {
        auto* rect = cell.AddComponent<RectTransform>();
        rect->sizeDelta = {200, 400};
        cell.AddComponent<LoopScrollCallback>();
        // Card and mask share a centre 170 below the cell's top. The mask is smaller by 24 x 27,
        // which leaves a frame of 12 at the sides and 13.5 above and below.
        GameObject* card = Rect("Card", &cell, {0, -170}, {200, 340}, {0.5f, 1});
        Paint(card, Sprite::Load("UI/Collection/CellFrame"))->raycastTarget = false;
        GameObject* mask = Rect("Mask", &cell, {0, -170}, {176, 313}, {0.5f, 1});
        mask->AddComponent<RectMask2D>();
        GameObject* body = Stretched("Body", mask);
        Paint(body, nullptr)->raycastTarget = false;
        // The clear image catches the press: card, picture and plus are no raycast targets, so a
        // tap anywhere on the picture reaches this button.
        MakeButton(Paint(Stretched("TemplateBtn", body), nullptr, Color::Clear()));
        GameObject* plus = Rect("TemplateAdd", body, {}, {120, 120});
        Paint(plus, Sprite::Load("UI/Collection/AddSlot"))->raycastTarget = false;
        plus->SetActive(false);
        // Fills the lowest 56 of the cell, under the card, which ends 60 above the bottom (400 -
        // 340).
        Label("Title", &cell, {0, 28}, {200, 56}, 40, Palette::Plum, {0.5f, 0});
    });
}

GameObject* BuildDisplay() {
    GameObject* display = GameObject::Create("TemplateController");
    display->transform.localPosition = DisplayPosition;
    GameObject* body = GameObject::Create("TemplateBody", display);
    body->transform.localPosition = DisplayBodyPosition;
    body->transform.localScale = {DisplayBodyScale, DisplayBodyScale, 1};
    BodyLayout::Read().BuildInto(*body);
    // Draws the body's many sprites as one group, so that they do not mix with others in the
    // sorting.
    body->AddComponent<SortingGroup>();

    // Under no canvas: only the display camera's pictures show it.
    GameObject* background = GameObject::Create("Background", display);
    background->AddComponent<RectTransform>()->Stretch();
    background->AddComponent<Image>()->raycastTarget = false;

    GameObject* lens = GameObject::Create("Camera", display);
    auto* camera = lens->AddComponent<Camera>();
    // Half the height seen: 12.8 units over 640 pixels, or 50 pixels a unit.
    camera->orthographicSize = 6.4f;
    camera->rect = DisplayView;
    camera->SetEnabled(false);  // it draws only when a picture is taken
    lens->AddComponent<TemplateCamera>()->Background = background->GetComponent<Image>();

    // Saving a slot passes this background to Template::Load, so the outfit's background is set
    // here and not on the stage.
    display->AddComponent<TemplateController>()->BackgroundTran = background;
    return display;
}

// A scroll button at the left (side 0) or right (side 1) end of the row.
Button* ArrowButton(const char* name, GameObject* menu, float side, const char* sprite) {
    // The side is the horizontal anchor and also picks the sign of the inset: 75 to the right of
    // the left edge, or 75 to the left of the right one.
    return MakeButton(Paint(Rect(name, menu, {side == 0 ? 75.0f : -75.0f, -20}, {110, 110}, {side, 0.5f}), Sprite::Load(sprite)));
}

// A plate like the popups', naming the slot it acts on, with the popups' pill buttons.
GameObject* BuildSlotPanel(GameObject* menu, CollectionMenu* controller) {
    Image* plate = Picture("TemplatePanel", menu, "UI/Collection/SlotPanel", {0, 160}, {0.5f, 1});
    plate->raycastTarget = true;  // a press on the plate stays on it
    GameObject* panel = plate->gameObject();
    // The header band, between its pins.
    controller->SlotTitle = Fitted(Label("Title", panel, {0, 96}, {560, 70}, 44));
    // CollectionMenu finds SaveBtn and LoadBtn by name: it hides LoadBtn for a slot with nothing
    // to wear and moves SaveBtn from -180 to the middle.
    PlateButton("SaveBtn", panel, "UI/Economy/CancelBtn", "collection_save", {-180, -42}, 46)
        ->onClick.AddListener(*controller, &CollectionMenu::OnSaveTemplateBtnClick);
    PlateButton("LoadBtn", panel, "UI/Economy/ConfirmBtn", "collection_load", {180, -42}, 46)
        ->onClick.AddListener(*controller, &CollectionMenu::OnLoadTemplateBtnClick);
    Button* close = MakeButton(Picture("CloseBtn", panel, "UI/Signin/BtnClose", {370, 130}));
    // Closing only hides the panel; the menu's chosen slot stays as it was.
    close->onClick.AddListener(*panel, [panel] { panel->SetActive(false); });
    panel->SetActive(false);
    return panel;
}

void BuildIndexInput(GameObject* menu, CollectionMenu* controller) {
    GameObject* field = Rect("IndexInput", menu, {0, -50}, {360, 76}, {0.5f, 1});
    Paint(field, nullptr);
    Text* shown = Filling(Label("Text", field, {}, {}, 40));
    Text* hintText = Filling(LocalisedLabel("Text", field, "collection_index", {}, {}, 36, Palette::Plum.WithAlpha(140)));
    // Both labels are made as "Text"; the new name tells the hint from the typed text.
    hintText->gameObject()->name = "Placeholder";
    auto* input = field->AddComponent<InputField>();
    input->textComponent = shown;
    input->placeholder = hintText;
    // Three characters reach 999; the handler still checks the number against the cells there are.
    input->characterLimit = 3;
    // The handler reads the text from IndexInput, set below, so the event's own argument goes
    // unused.
    input->onEndEdit.AddListener(*controller, [controller](const std::string&) { controller->OnIndexInputEnd(); });
    controller->IndexInput = input;
}

// Outfit codes beside the jump field: the current body's outfit as a text to paste in a chat,
// and a pasted one worn.
void BuildCodeButtons(GameObject* menu) {
    // Each button is 260 wide and centred 330 out, so its inner edge is at 200, 20 clear of the
    // index field, which reaches 180.
    const struct {
        const char* name;
        float x;
        const char* langKey;
        void (OutfitTools::*click)();
    } buttons[] = {{"CopyCodeBtn", -330, "code_copy", &OutfitTools::OnCopyCodeBtnClick},
                   {"PasteCodeBtn", 330, "code_paste", &OutfitTools::OnPasteCodeBtnClick}};
    for (const auto& each : buttons) {
        Button* button = MakeButton(Paint(Rect(each.name, menu, {each.x, -50}, {260, 76}, {0.5f, 1}), nullptr, Palette::Rose));
        Filling(LocalisedLabel("Text", button->gameObject(), each.langKey, {}, {}, 36, Palette::Cream));
        // The method pointer is copied because the table ends with this function. The tools are
        // looked up at the press, and without them the press does nothing.
        button->onClick.AddListener([click = each.click] {
            if (OutfitTools::Instance) (OutfitTools::Instance->*click)();
        });
    }
}

// The menu area's collection panel, with its slide, or a panel of our own when it has none.
GameObject* CollectionPanel(GameObject& menus, UIController& screen) {
    // A panel already there keeps its own slide and visibility; the steps below are for the one
    // made here.
    if (GameObject* place = menus.Find("CollectionMenu")) return place;
    GameObject* menu = Rect("CollectionMenu", &menus, {}, {0, MenuHeight}, {0, 0}, {0.5f, 0});
    // With the anchors at both bottom corners, the width of 0 means exactly as wide as the menu
    // area.
    menu->GetComponent<RectTransform>()->anchorMax = {1, 0};
    Paint(menu, nullptr, Palette::Mist);
    screen.CollectionMenuTween = Tween::Slide(*menu, {0, -MenuHeight}, {}, Tween::SlideSeconds, Ease::OutQuad);
    menu->SetActive(false);  // the collection toggle shows it
    return menu;
}

CollectionMenu* BuildMenu(GameObject& menus, UIController& screen) {
    RegisterCellTemplate();
    GameObject* menu = CollectionPanel(menus, screen);
    auto* controller = menu->AddComponent<CollectionMenu>();

    GameObject* view = GameObject::Create("Scroll View", menu);
    auto* viewRect = view->AddComponent<RectTransform>();
    viewRect->anchorMin = {0, 0};
    viewRect->anchorMax = {1, 0};
    viewRect->pivot = {0.5f, 0};
    viewRect->anchoredPosition = {0, 30};
    // 300 narrower than the panel, which leaves 150 at each end for an arrow button: 110 wide and
    // centred 75 in, it spans 20 to 130.
    viewRect->sizeDelta = {-300, 420};
    GameObject* viewport = GameObject::Create("Viewport", view);
    viewport->AddComponent<RectTransform>()->Stretch();
    viewport->AddComponent<RectMask2D>();
    Paint(viewport, nullptr, Color::White().WithAlpha(90));
    GameObject* content = GameObject::Create("Content", viewport);
    // Cells are laid out from the content's top left corner.
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 1};
    contentRect->sizeDelta = {0, 420};
    auto* list = view->AddComponent<LoopScrollRect>();
    list->content = content->GetComponent<RectTransform>();
    list->viewport = viewport->GetComponent<RectTransform>();
    list->horizontal = true;
    list->vertical = false;
    list->prefabSource = CellTemplatePath;
    // With cells 200 wide, each one starts 216 after the one before.
    list->spacing = 16;
    controller->SlotList = list;

    ArrowButton("ScrollHeadBtn", menu, 0, "UI/Collection/ArrowHead")
        ->onClick.AddListener(*controller, &CollectionMenu::OnScrollHeadBtnClick);
    ArrowButton("ScrollEndBtn", menu, 1, "UI/Collection/ArrowEnd")
        ->onClick.AddListener(*controller, &CollectionMenu::OnScrollEndBtnClick);
    BuildIndexInput(menu, controller);
    BuildCodeButtons(menu);
    // CollectionMenu::Start looks for SaveBtn in this panel and notes its x, so the panel must be
    // set before Start runs.
    controller->TemplatePanel = BuildSlotPanel(menu, controller);
    return controller;
}
}

void BuildCollectionScreen(GameObject& canvas, UIController& screen) {
    // A menu area the screen already has is reused; only without one is a full-canvas area made
    // and recorded.
    if (!screen.Menus) {
        GameObject* menus = GameObject::Create("Menus", &canvas);
        menus->AddComponent<RectTransform>()->Stretch();
        screen.Menus = menus;
    }
    CollectionMenu* menu = BuildMenu(*screen.Menus, screen);
    // Only this direction needs wiring: the menu reaches the display through
    // TemplateController::Instance.
    BuildDisplay()->GetComponent<TemplateController>()->CollectionMenu = menu;
}
