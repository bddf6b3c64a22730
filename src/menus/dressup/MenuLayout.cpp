/*
 * Builds the menu area as a tree of objects, using small helpers for placing, pictures, panels,
 * tabs and scroll views that the level builders share. BuildMenuArea registers the item templates
 * first and then runs the builders in drawing order. The builders hand their components to the
 * UIController's fields and to one another: the colour boxes need the ThirMenu and the first level
 * needs the SecMenu. Each sliding part also gets a tween with its two end positions, worked out
 * from the same layout constants as its place, so a changed height has to be followed through
 * both.
 */
#include "menus/dressup/MenuLayout.h"

#include <string>

#include "localisation/Locializer.h"
#include "menus/UIController.h"
#include "menus/dressup/ColorBox.h"
#include "menus/dressup/FirMenu.h"
#include "menus/dressup/IconPrefetch.h"
#include "menus/dressup/ScrollArrows.h"
#include "menus/dressup/SecMenu.h"
#include "menus/dressup/TabDots.h"
#include "menus/dressup/ThirMenu.h"
#include "menus/dressup/UIArrow.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasExpand.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
constexpr Color Plum{122, 58, 96, 255};
constexpr Color Blush{255, 238, 244, 255};
constexpr Color Petal{255, 250, 252, 255};
constexpr Color Clear{255, 255, 255, 0};
// Panel insets its fill by this much, so anything inside a panel must stay at least this far from
// the edge or it covers the outline.
constexpr float Outline = 6;

// Reference layout, in canvas units of the 1080 x 1920 portrait screen.
constexpr float BarHeight = 190;
constexpr float SecHeight = 160;
constexpr float ThirWidth = 330, ThirMargin = 15, ThirTop = 200;
constexpr float MenuTop = BarHeight + SecHeight;  // the third level and the colour boxes start above this
constexpr float TopClear = 220;                   // the game screen's top buttons stand above this
constexpr float BoxHeight = 150, BoxGap = 20, EyeLabelHeight = 44;
constexpr float ItemCell = 140, ItemSpacing = 10;
// Three swatches fit the narrowest colour box and four the widest, between its row's arrows.
constexpr float SwatchCell = 88, SwatchSpacing = 4, ArrowRoom = 34;
constexpr int TopTabCount = 5, SecondTabCount = 7;

const char* const TopTabKeys[TopTabCount] = {"menu_face", "menu_hair", "menu_clothes", "menu_ornaments", "menu_stage"};

std::shared_ptr<Sprite> Art(const std::string& name) { return Sprite::Load("UI/Menus/" + name); }

// Both anchors go to one point, which makes `size` the real size. A caller that wants the object
// stretched along an axis moves anchorMax afterwards, and the size on that axis then adds to the
// parent's, which is why such callers pass 0. An existing RectTransform is reused, so an object
// can be placed a second time.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// Stretched over the parent, inside `inset` on every side.
RectTransform* Fill(GameObject* object, float inset = 0) {
    // Unlike Place, this adds a RectTransform without looking for one, so it is meant for objects
    // that have none yet.
    auto* rect = object->AddComponent<RectTransform>();
    rect->Stretch();
    // On a stretched rectangle sizeDelta adds to the parent's size: an inset of 6 gives -12, which
    // is 6 off each side.
    rect->sizeDelta = {-2 * inset, -2 * inset};
    return rect;
}

GameObject* Child(GameObject* parent, const char* name) { return GameObject::Create(name, parent); }

// Without a sprite the image is a plain rectangle of the colour; with Clear it is not seen but can
// still take taps.
Image* Picture(GameObject* object, std::shared_ptr<Sprite> sprite, Color color = Color::White()) {
    auto* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

// A panel: a plum outline around a pastel fill, both plain rectangles so they keep their
// edges at any size.
void Panel(GameObject* object, Color fill) {
    Picture(object, nullptr, Plum);
    GameObject* inner = Child(object, "Fill");
    Fill(inner, Outline);
    // The outline's image lies under the whole panel and takes the taps, so the fill need not.
    Picture(inner, nullptr, fill)->raycastTarget = false;
}

// The position counts from the middle of the parent's lower edge. Only the language key is set
// here, on the Locializer; the words are not.
Text* Label(GameObject* parent, const std::string& langKey, int fontSize, Vector2 position, Vector2 size) {
    GameObject* label = Child(parent, "Label");
    Place(label, {0.5f, 0}, {0.5f, 0}, position, size);
    auto* text = label->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = Plum;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    label->AddComponent<Locializer>()->LangKey = langKey;
    return text;
}

// A tab: its picture in "Background", the pressed picture in "Background/Checkmark", shown
// while it is on.
Toggle* Tab(GameObject* parent, const std::string& name, ToggleGroup* group, Vector2 size, Vector2 iconSize, float iconY) {
    GameObject* tab = Child(parent, name.c_str());
    Place(tab, {0, 1}, {0, 1}, {}, size);
    // An unseen image over the whole tab, so that a tap beside the icon or on the label also lands
    // on the tab.
    Picture(tab, nullptr, Clear);
    // FirMenu looks these children up as "Background" and "Background/Checkmark" to set their
    // sprites, so the names and the nesting must stay as they are.
    GameObject* background = Child(tab, "Background");
    Place(background, {0.5f, 1}, {0.5f, 1}, {0, -iconY}, iconSize);
    auto* icon = Picture(background, nullptr);
    GameObject* checkmark = Child(background, "Checkmark");
    Fill(checkmark);
    auto* mark = Picture(checkmark, nullptr);
    mark->raycastTarget = false;
    auto* toggle = tab->AddComponent<Toggle>();
    toggle->targetGraphic = icon;
    toggle->graphic = mark;
    toggle->SetGroup(group);
    return toggle;
}

// The lock over an item or swatch: hidden until the item is found locked.
GameObject* LockedMask(GameObject* item, std::shared_ptr<Sprite> sprite, Color color = Color::White()) {
    // Callers make the mask after the control, because a later sibling is drawn on top and is hit
    // first. While the mask is active its own button gets the tap and the control beneath does
    // not.
    GameObject* mask = Child(item, "LockedMask");
    Fill(mask);
    auto* image = Picture(mask, std::move(sprite), color);
    mask->AddComponent<Button>()->targetGraphic = image;
    mask->SetActive(false);
    return mask;
}

// A toggle on `control` (whose image takes the taps): its picture in the child "Background",
// `inset` inside it, and the picture `mark` over it while it is on.
void Checkable(GameObject* control, Image* target, float inset, std::shared_ptr<Sprite> mark) {
    GameObject* background = Child(control, "Background");
    Fill(background, inset);
    Picture(background, nullptr)->raycastTarget = false;
    // Here the checkmark is a sibling of the background, not its child as in Tab, so it covers the
    // whole control and is not reduced by `inset`.
    GameObject* checkmark = Child(control, "Checkmark");
    Fill(checkmark);
    auto* shown = Picture(checkmark, std::move(mark));
    shown->raycastTarget = false;
    auto* toggle = control->AddComponent<Toggle>();
    toggle->targetGraphic = target;
    toggle->graphic = shown;
}

// A locked item stays in sight: its mask is clear and takes every tap on the item, and the
// price sits on a badge in the lower right corner.
void BuildItem(GameObject& root, const char* controlName, bool isToggle) {
    Place(&root, {0, 1}, {0, 1}, {}, {ItemCell, ItemCell});
    GameObject* control = Child(&root, controlName);
    Fill(control);
    auto* plate = Picture(control, Art("ItemPlate"));
    if (isToggle) Checkable(control, plate, 12, Art("ItemPlateOn"));
    else control->AddComponent<Button>()->targetGraphic = plate;
    GameObject* mask = LockedMask(&root, nullptr, Clear);
    constexpr Vector2 badgeSize{88, 40};
    GameObject* badge = Child(mask, "Badge");
    Place(badge, {1, 0}, {1, 0}, {-1, 1}, badgeSize);
    Picture(badge, Art("PriceBadge"))->raycastTarget = false;
    GameObject* value = Child(mask, "ValueText");
    // The badge reaches from 89 to 1 units left of the item's right edge and the price from 54 to
    // 6, so the left 35 units of the badge stay clear of the text.
    Place(value, {1, 0}, {1, 0}, {-6, 1}, {badgeSize.x - 40, badgeSize.y});
    auto* price = value->AddComponent<Text>();
    price->fontSize = 28;
    price->color = Plum;
    price->alignment = TextAnchor::MiddleCenter;
    price->raycastTarget = false;
}

// A button item's own picture is its icon, so the plate moves behind it, onto the item.
void BuildButtonItem(GameObject& root) {
    BuildItem(root, "Button", false);
    GameObject* button = root.Find("Button");
    auto* icon = button->GetComponent<Image>();
    // The plate's sprite has to be copied before the next line clears it. The new image is on the
    // parent, which is drawn before its children, so it lies behind the icon.
    Picture(&root, icon->sprite)->raycastTarget = false;
    icon->sprite = nullptr;
    icon->preserveAspect = true;
    // The button fills the item, so -24 leaves 12 on each side: a 116 unit icon in the 140 unit
    // cell, the same inset the toggle items use.
    button->GetComponent<RectTransform>()->sizeDelta = {-24, -24};
}

void BuildSwatch(GameObject& root) {
    Place(&root, {0, 1}, {0, 1}, {}, {SwatchCell, SwatchCell});
    GameObject* control = Child(&root, "Toggle");
    Fill(control);
    // The colour takes 88 - 2 x 7 = 74 units, while the ring picture covers the full 88 and so
    // lies around it.
    Checkable(control, Picture(control, nullptr, Clear), 7, Art("SwatchRing"));
    // A video colour shows its colour too, with the video badge in its corner.
    GameObject* mask = LockedMask(&root, nullptr, Clear);
    GameObject* badge = Child(mask, "Badge");
    Place(badge, {1, 0}, {1, 0}, {}, {44, 34});
    Picture(badge, Art("VideoBadge"))->raycastTarget = false;
}

void BuildRedDot(GameObject& root) {
    // The dot's centre is 14 units in from its parent's upper right corner; being 40 wide, it
    // sticks out 6 units past both edges.
    Place(&root, {1, 1}, {0.5f, 0.5f}, {-14, -14}, {40, 40});
    Picture(&root, Art("RedDot"))->raycastTarget = false;
}

// SecMenu and ColorBox are given only these paths, so the builders must be registered before the
// first item or swatch is made from one.
void RegisterTemplates() {
    Prefab::Register(ThirItemTogglePath, [](GameObject& root) { BuildItem(root, "Toggle", true); });
    Prefab::Register(ThirItemBtnPath, BuildButtonItem);
    Prefab::Register(LumpPath, BuildSwatch);
    Prefab::Register(RedDotPath, BuildRedDot);
}

// "Scroll View/Viewport/Content" inside `parent`: the content grows along the scrolling axis.
GameObject* ScrollView(GameObject* parent, bool horizontal, float inset) {
    GameObject* view = Child(parent, "Scroll View");
    Fill(view, inset);
    // An unseen image behind the items, so that a drag starting in a gap between them still has
    // something to hit.
    Picture(view, nullptr, Clear);
    GameObject* viewport = Child(view, "Viewport");
    auto* viewportRect = Fill(viewport);
    viewport->AddComponent<RectMask2D>();
    GameObject* content = Child(viewport, "Content");
    auto* rect = content->AddComponent<RectTransform>();
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    if (horizontal) {
        // Fixed to the left edge and as high as the viewport. With the pivot on the left, the
        // width the fitter sets grows to the right and the row's start stays put; ScrollArrows
        // counts on x being 0 there.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {0, 1};
        rect->pivot = {0, 0.5f};
        fitter->horizontalFit = true;
        fitter->verticalFit = false;
    } else {
        // Hung from the top edge and as wide as the viewport, so added rows extend the content
        // downwards.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
    }
    rect->sizeDelta = {};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = rect;
    scroll->viewport = viewportRect;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    return content;
}

// An arrow at one end of a colour box's row, inside its outline.
void RowArrow(GameObject* box, const char* name, float side, ScrollArrows* arrows, int direction) {
    GameObject* arrow = Child(box, name);
    // `side` is 0 for the left end and 1 for the right, so the factor is 1 or -1 and the arrow
    // stands 8 units in from its edge. It is 30 wide and ends at 38; with the arrows shown the
    // view begins at 10 + 34 = 44, which leaves 6 units between them.
    Place(arrow, {side, 0.5f}, {side, 0.5f}, {(1 - 2 * side) * (Outline + 2), 0}, {ArrowRoom - 4, SwatchCell});
    auto* button = arrow->AddComponent<Button>();
    button->targetGraphic = Picture(arrow, Art(name));
    button->onClick.AddListener(*arrows, [arrows, direction] { arrows->Page(direction); });
    // Hidden until ScrollArrows finds that the row overflows.
    arrow->SetActive(false);
}

ColorBox* MakeColorBox(GameObject* parent, const char* name, Vector2 position, float width) {
    GameObject* box = Child(parent, name);
    Place(box, {1, 0}, {1, 0}, position, {width, BoxHeight});
    Panel(box, Petal);
    constexpr float inset = Outline + 4;
    GameObject* content = ScrollView(box, true, inset);
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = SwatchSpacing;
    // Centres the swatches in height: (150 - 2 x 10 - 88) / 2 = 21 units above them.
    const float above = (BoxHeight - 2 * inset - SwatchCell) / 2;
    row->padding = {SwatchSpacing, SwatchSpacing, above, 0};
    auto* arrows = box->AddComponent<ScrollArrows>();
    arrows->View = box->Find("Scroll View")->GetComponent<ScrollRect>();
    arrows->ArrowRoom = ArrowRoom;
    RowArrow(box, "RowBack", 0, arrows, -1);
    RowArrow(box, "RowForward", 1, arrows, 1);
    // Looked up by name, so this has to come after the RowArrow calls that create the two objects.
    arrows->Back = box->Find("RowBack");
    arrows->Forward = box->Find("RowForward");
    box->AddComponent<ToggleGroup>();
    auto* colours = box->AddComponent<ColorBox>();
    colours->LumpBlueprint = LumpPath;
    return colours;
}

// The colour boxes stand in the free area the unfolded menus leave to the stage, at its right;
// the stage's camera frames the slot being dressed in the rest of it.
void BuildColorBoxes(UIController& screen, ThirMenu& thirMenu, GameObject* menus) {
    GameObject* boxes = Child(menus, "ThirContentDup");
    auto* area = Fill(boxes);
    // With the pivot in the lower left corner, the position is the offset of that corner from the
    // parent's. On the 1080 x 1920 reference the area starts 370 above the bottom and measures
    // 1080 - 360 = 720 by 1920 - 590 = 1330.
    area->pivot = {0, 0};
    area->anchoredPosition = {0, MenuTop + BoxGap};
    area->sizeDelta = {-(ThirWidth + 2 * ThirMargin), -(MenuTop + BoxGap + TopClear)};
    screen.ThirContentDup = boxes;
    GameObject* general = MakeColorBox(boxes, "ColorBox", {}, ThirMenu::NarrowBoxWidth)->gameObject();
    general->SetActive(false);

    GameObject* eyes = Child(boxes, "EyeColorBox");
    // Two boxes with a caption strip above each: 2 x (150 + 44) = 388. The right eye's box starts
    // at 0 and the left eye's at 194.
    const float eyeHeight = 2 * (BoxHeight + EyeLabelHeight);
    Place(eyes, {1, 0}, {1, 0}, {}, {ThirMenu::WideBoxWidth, eyeHeight});
    struct Side {
        const char* dir;
        const char* langKey;
        float y;
    };
    for (const Side& side :
         {Side{"LeftEye", "menu_left_eye", BoxHeight + EyeLabelHeight}, Side{"RightEye", "menu_right_eye", 0}}) {
        ColorBox* box = MakeColorBox(eyes, side.dir, {0, side.y}, ThirMenu::WideBoxWidth);
        box->dir = side.dir;
        // MakeColorBox anchored the box to the lower right; this anchors it to the lower left of a
        // group of the same width, so it covers the same place.
        Place(box->gameObject(), {0, 0}, {0, 0}, {0, side.y}, {ThirMenu::WideBoxWidth, BoxHeight});
        GameObject* tag = Child(box->gameObject(), "Caption");
        constexpr float tagHeight = EyeLabelHeight + 4;
        // The caption overlaps its box by 4 units, so the two outlines meet without a gap, and
        // rises 48 - 4 = 44 above it, exactly the strip kept for it in the group's height.
        Place(tag, {0, 1}, {0, 0}, {16, -4}, {220, tagHeight});
        Panel(tag, Blush);
        // Inside the plate's outline: plum letters on the plum edge would lose their descenders.
        Label(tag, side.langKey, 26, {0, Outline}, {200, tagHeight - 2 * Outline});
    }
    eyes->SetActive(false);
    // The list holds plain objects: the third is the parent of both eye boxes and not a ColorBox
    // itself, and the second place stays empty.
    thirMenu.ColorBoxes = {general, nullptr, eyes};
}

SecMenu* BuildSecondLevel(UIController& screen, GameObject* menus) {
    GameObject* panel = Child(menus, "SecPanel");
    auto* rect = Place(panel, {0, 0}, {0.5f, 0}, {}, {0, SecHeight});
    rect->anchorMax = {1, 0};
    Panel(panel, Blush);
    // At the start the panel spans 30 to 190, just behind the first level's bar, which is built
    // later and drawn over it; at the end it stands on top of the bar, from 190 to 350.
    screen.SecMenuTween = Tween::Slide(*panel, {0, BarHeight - SecHeight}, {0, BarHeight});

    GameObject* menu = Child(panel, "SecMenu");
    Fill(menu, Outline);
    auto* row = menu->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    // Seven tabs need 7 x 134 + 6 x 10 + 2 x 20 = 1038 units of the 1068 inside the outline.
    row->padding = {20, 20, 8, 8};
    auto* group = menu->AddComponent<ToggleGroup>();
    auto* secMenu = menu->AddComponent<SecMenu>();
    menu->AddComponent<IconPrefetch>();
    secMenu->Group = group;
    secMenu->ThirItemToggle = ThirItemTogglePath;
    secMenu->ThirItemBtn = ThirItemBtnPath;
    // FirMenu pairs this object's children with the categories by position, so the tabs must stay
    // its only children and in this order. They start hidden, and FirMenu shows as many as the
    // open entry has categories.
    for (int k = 0; k < SecondTabCount; ++k) {
        Toggle* tab = Tab(menu, "Tab" + std::to_string(k), group, {134, 134}, {128, 128}, 3);
        secMenu->Toggles.emplace_back(tab);
        tab->gameObject()->SetActive(false);
    }
    screen.SecMenu = secMenu;
    return secMenu;
}

ThirMenu* BuildThirdLevel(UIController& screen, GameObject* menus, GameObject& stageBackground) {
    GameObject* panel = Child(menus, "ThirPanel");
    auto* rect = Place(panel, {1, 0}, {1, 0.5f}, {}, {ThirWidth, 0});
    rect->anchorMax = {1, 1};
    // The height is the parent's less what stands below (350 + 20) and above (200): 1920 - 570 =
    // 1350. The pivot is at half height, so the middle moves up by half the difference, (370 -
    // 200) / 2 = 85, which puts the panel between 370 and 1720.
    rect->sizeDelta = {ThirWidth, -(MenuTop + BoxGap + ThirTop)};
    const float y = (MenuTop + BoxGap - ThirTop) / 2;
    rect->anchoredPosition = {-ThirMargin, y};
    Panel(panel, Blush);
    // The right edge starts 360 units past the screen's edge, so the 330 wide panel is wholly out
    // of sight with 30 to spare.
    screen.ThirMenuTween = Tween::Slide(*panel, {ThirWidth + 2 * ThirMargin, y}, {-ThirMargin, y});

    GameObject* content = ScrollView(panel, false, Outline + 4);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {ItemCell, ItemCell};
    grid->spacing = {ItemSpacing, ItemSpacing};
    grid->constraintCount = 2;
    // Centres the two columns: the view is 330 - 12 - 8 = 310 wide, the cells and their gap take
    // 290, and half of the remaining 20 goes on the left.
    grid->padding = {(ThirWidth - 2 * Outline - 8 - 2 * ItemCell - ItemSpacing) / 2, 0, 10, 10};
    content->AddComponent<ToggleGroup>();
    auto* thirMenu = content->AddComponent<ThirMenu>();
    thirMenu->BackgroundTran = &stageBackground;
    return thirMenu;
}

FirMenu* BuildFirstLevel(UIController& screen, GameObject* menus, SecMenu& secMenu) {
    // The bar hangs from its top edge, so a notch fit that makes it taller grows it downwards.
    GameObject* menu = Child(menus, "FirMenu");
    auto* rect = Place(menu, {0, 0}, {0.5f, 1}, {0, BarHeight}, {0, BarHeight});
    rect->anchorMax = {1, 0};
    Picture(menu, nullptr, Petal);
    auto* row = menu->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 6;
    // The left padding keeps the fold arrow's place free, which reaches from 14 to 142. Six tabs
    // then fit: 160 + 6 x 146 + 5 x 6 + 10 = 1076 of 1080 units.
    row->padding = {160, 10, 8, 8};
    auto* group = menu->AddComponent<ToggleGroup>();
    auto* firMenu = menu->AddComponent<FirMenu>();
    menu->AddComponent<TabDots>();
    firMenu->Group = group;
    firMenu->ChildMenu = secMenu.gameObject();
    const Vector2 tabSize{146, BarHeight - 16}, iconSize{120, 120};
    for (int k = 0; k < TopTabCount; ++k) {
        Toggle* tab = Tab(menu, "Tab" + std::to_string(k), group, tabSize, iconSize, 4);
        // The pressed picture is the same for all top tabs and is set here; the tab's own picture
        // comes from the catalogue in FirMenu::Start.
        tab->gameObject()->Find("Background/Checkmark")->GetComponent<Image>()->sprite = Art("TopTabOn");
        Label(tab->gameObject(), TopTabKeys[k], 30, {0, 4}, {tabSize.x, 44});
        firMenu->Toggles.emplace_back(tab);
    }
    // This tab shares the group, so it and the five others exclude one another, but it is not in
    // FirMenu's Toggles: it has no catalogue entry, and its picture is set here.
    Toggle* collect = Tab(menu, "Collect", group, tabSize, iconSize, 4);
    GameObject* collectIcon = collect->gameObject()->Find("Background");
    collectIcon->GetComponent<Image>()->sprite = Art("Collect");
    collectIcon->Find("Checkmark")->GetComponent<Image>()->sprite = Art("TopTabOn");
    Label(collect->gameObject(), "menu_collect", 30, {0, 4}, {tabSize.x, 44});
    GameObject* line = Child(menus, "FirBarLine");
    // Centred on the bar's top edge, 3 units above and 3 below, and made after the bar so that it
    // is drawn over it.
    auto* lineRect = Place(line, {0, 0}, {0.5f, 0.5f}, {0, BarHeight}, {0, Outline});
    lineRect->anchorMax = {1, 0};
    Picture(line, nullptr, Plum)->raycastTarget = false;
    screen.FirMenu = firMenu;
    return firMenu;
}

void BuildArrow(UIController& screen, GameObject* menus) {
    GameObject* arrow = Child(menus, "ArrowBtn");
    Place(arrow, {0, 0}, {0.5f, 0.5f}, {78, BarHeight / 2}, {128, 128});
    auto* image = Picture(arrow, Art("ArrowUp"));
    auto* button = arrow->AddComponent<Button>();
    button->targetGraphic = image;
    button->spriteState.pressedSprite = Art("ArrowUpPressed");
    auto* pictures = arrow->AddComponent<UIArrow>();
    // UIArrow holds both pairs of pictures to switch between; the button itself starts with the up
    // pair.
    pictures->ArrowUp = Art("ArrowUp");
    pictures->ArrowUpPressed = Art("ArrowUpPressed");
    pictures->ArrowDown = Art("ArrowDown");
    pictures->ArrowDownPressed = Art("ArrowDownPressed");
    UIController* controller = &screen;
    button->onClick.AddListener(*controller, &UIController::OnArrowBtnClick);
}

// The lower button groups of the game screen stand above the first level while the menus are
// folded in and move off the sides while they are out.
void BuildDownButtonGroups(UIController& screen, GameObject* menus) {
    constexpr Vector2 size{300, 420};
    constexpr float margin = 20, y = BarHeight + margin;
    GameObject* left = Child(menus, "LeftDownBtns");
    Place(left, {0, 0}, {0, 0}, {margin, y}, size);
    // Forward here means leaving: the group starts in place and ends at -320, where its right edge
    // is 20 units outside the screen. The right group mirrors this.
    screen.LeftDownBtnsTween = Tween::Slide(*left, {margin, y}, {-size.x - margin, y});
    GameObject* right = Child(menus, "RightDownBtns");
    Place(right, {1, 0}, {1, 0}, {-margin, y}, size);
    screen.RightDownBtnsTween = Tween::Slide(*right, {-margin, y}, {size.x + margin, y});
}

void BuildCollectionPlace(UIController& screen, GameObject* menus) {
    constexpr float height = 560;
    GameObject* collection = Child(menus, "CollectionMenu");
    auto* rect = Place(collection, {0, 0}, {0.5f, 0}, {}, {0, height});
    rect->anchorMax = {1, 0};
    Panel(collection, Blush);
    // Starts wholly below the screen and ends at 184, so its lower outline is tucked behind the
    // bar and the bar's own line closes the panel.
    screen.CollectionMenuTween = Tween::Slide(*collection, {0, -height}, {0, BarHeight - Outline});
    collection->SetActive(false);
}
}

void BuildMenuArea(UIController& screen, GameObject& stageBackground) {
    RegisterTemplates();
    GameObject* canvas = screen.gameObject();
    // The components are added only where missing, so a canvas that already has them keeps its
    // own.
    if (!canvas->GetComponent<RectTransform>()) canvas->AddComponent<RectTransform>();
    if (!canvas->GetComponent<Canvas>()) canvas->AddComponent<Canvas>();
    if (!canvas->GetComponent<CanvasExpand>()) canvas->AddComponent<CanvasExpand>();

    GameObject* menus = Child(canvas, "Menus");
    Fill(menus);
    screen.Menus = menus;
    // Back to front: what slides away hides behind the first level's bar.
    BuildDownButtonGroups(screen, menus);
    BuildCollectionPlace(screen, menus);
    ThirMenu* thirMenu = BuildThirdLevel(screen, menus, stageBackground);
    SecMenu* secMenu = BuildSecondLevel(screen, menus);
    // This is the scroll view's content object, where ThirMenu and the item grid sit, not the
    // panel around it.
    secMenu->ChildMenu = thirMenu->gameObject();
    BuildColorBoxes(screen, *thirMenu, menus);
    BuildFirstLevel(screen, menus, *secMenu);
    BuildArrow(screen, menus);
}
