/*
 * Builds the game screen's widgets in code and wires them to a new UIGame. BuildGameScreen makes
 * the button layer and the panels first, then passes them to helpers that fill in the buttons,
 * because several buttons need a pointer to the panel they open. Some links are by object name:
 * UIGame later looks up "GiftKira" and "ClockBox", so those names must match in both places. The
 * slides put on FadeBtns and Menus are what UIGame plays for full-screen mode.
 */
#include "screens/game/GameScreenLayout.h"

#include <string>

#include "economy/gacha/UIGacha.h"
#include "economy/gifts/GiftManager.h"
#include "economy/gifts/TextTimer.h"
#include "localisation/LocalisedWidgets.h"
#include "menus/UIController.h"
#include "menus/outfits/OutfitToolsLayout.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/game/UIGame.h"
#include "screens/help/GuideLayout.h"
#include "screens/rating/RatingLayout.h"
#include "screens/settings/SettingsLayout.h"
#include "screens/share/ShareLayout.h"

using namespace UiParts;

namespace {
// The y axis runs upwards, so offsets from a top corner have a negative y: {200, -90} from TopLeft
// is 200 to the right and 90 down.
constexpr Vector2 TopLeft{0, 1}, TopRight{1, 1}, BottomLeft{0, 0};

Button* IconButton(const char* name, GameObject* parent, const char* sprite, Vector2 position, Vector2 anchor = {0.5f, 0.5f}) {
    return MakeButton(Picture(name, parent, std::string("UI/Game/") + sprite, position, anchor));
}

void BuildCorners(UIGame& game, GameObject* fadeBtns, UIGacha& gacha, GameObject* settings) {
    GameObject* left = Stretched("LeftUpBtns", fadeBtns);
    GameObject* coinBox = Picture("CoinBox", left, "UI/Economy/CoinPlate", {200, -90}, TopLeft)->gameObject();
    Picture("CoinBtn", coinBox, "UI/Economy/Coin", {-104, 0})->GetComponent<RectTransform>()->sizeDelta = {96, 96};
    game.CoinText = Label("CoinText", coinBox, "", {40, 2}, {200, 90}, 56);

    Button* gift = IconButton("GiftBoxBtn", left, "GiftBoxBtn", {110, -250}, TopLeft);
    UIGame* screen = &game;
    gift->onClick.AddListener(*screen, &UIGame::OnCoinGiftBtnClick);
    Picture("GiftKira", gift->gameObject(), "UI/Game/GiftKira", {0, 0});
    // Wired while hidden: showing the countdown starts it, and its first answer must be heard.
    GameObject* clock = Picture("ClockBox", gift->gameObject(), "UI/Game/ClockBox", {0, -78})->gameObject();
    clock->SetActive(false);
    Text* countdown = Label("TimerText", clock, "", {0, 1}, {140, 50}, 36);
    auto* timer = countdown->gameObject()->AddComponent<TextTimer>();
    timer->OnStartTime.AddListener(*screen, &UIGame::OnTimerTextStartTime);
    timer->OnTimeOut.AddListener(*screen, &UIGame::OnTimerTextTimeOut);
    // Must be set before the clock is shown: the countdown's start event ends in
    // UIGame::SetGiftUsable, which returns early while GiftBoxBtn is null and would leave the gift
    // clickable.
    game.GiftBoxBtn = gift->gameObject();
    clock->SetActive(true);

    GameObject* right = Stretched("RightUpBtns", fadeBtns);
    Button* set = IconButton("SetBtn", right, "SetBtn", {-100, -90}, TopRight);
    set->onClick.AddListener(*screen, &UIGame::OnSetBtnClick);
    // Two listeners share the click: the UIGame handler only plays the sound, and this one opens
    // the panel. The gacha button below is split the same way.
    set->onClick.AddListener(*settings, [settings] { settings->SetActive(true); });
    Button* gachaBtn = IconButton("GachaBtn", right, "GachaBtn", {-250, -90}, TopRight);
    UIGacha* machine = &gacha;
    gachaBtn->onClick.AddListener(*screen, &UIGame::OnGachaBtnClick);
    gachaBtn->onClick.AddListener(*machine, &UIGacha::Show);
}

// The edit button's three buttons wait under it and slide out above and beside it.
void BuildEditButtons(UIGame& game, GameObject* group, GameObject* rating) {
    constexpr Vector2 edit{75, 75};
    UIGame* screen = &game;
    // The pointer to member lets one loop store each slide in its own UIGame field.
    struct Out {
        const char* name;
        Vector2 to;
        Ref<Tween> UIGame::*tween;
    };
    // Each target is 140 from its neighbour: from {75, 75} the clear button goes up to 215, the
    // help button to 355, and the comment button goes right to 215.
    const Out outs[] = {{"ClearBtn", {75, 215}, &UIGame::ClearBtnTween},
                        {"HelpBtn", {75, 355}, &UIGame::HelpBtnTween},
                        {"CommentBtn", {215, 75}, &UIGame::CommentBtnTween}};
    Button* buttons[3];
    for (int k = 0; k < 3; ++k) {
        buttons[k] = IconButton(outs[k].name, group, outs[k].name, edit, BottomLeft);
        game.*(outs[k].tween) = Tween::Slide(*buttons[k]->gameObject(), edit, outs[k].to, Tween::SlideSeconds, Ease::OutBack);
    }
    buttons[0]->onClick.AddListener(*screen, &UIGame::OnClearBodyBtnClick);
    buttons[1]->onClick.AddListener(*screen, &UIGame::OnHelpBtnClick);
    buttons[2]->onClick.AddListener(*rating, [rating] { rating->SetActive(true); });
    // Made last so that it covers the three buttons waiting at the same spot.
    IconButton("EditBtn", group, "EditBtn", edit, BottomLeft)->onClick.AddListener(*screen, &UIGame::OnEditBtnClick);
}

void BuildStageButtons(UIGame& game, GameObject* group) {
    UIGame* screen = &game;
    IconButton("ScreenshotBtn", group, "ScreenshotBtn", {225, 75}, BottomLeft)
        ->onClick.AddListener(*screen, &UIGame::OnScreenshotBtnClick);
    IconButton("FullScreenBtn", group, "FullScreenBtn", {225, 215}, BottomLeft)
        ->onClick.AddListener(*screen, &UIGame::OnEnterFullScreenBtnClick);
    IconButton("AddBtn", group, "AddBtn", {225, 355}, BottomLeft)->onClick.AddListener(*screen, &UIGame::OnAddBtnClick);
}

// Sits directly on the game panel, not in FadeBtns, because it has to show while FadeBtns is
// hidden. It starts hidden, and UIGame shows it once the menus have slid out.
GameObject* BuildFullScreenBtns(UIGame& game, GameObject* gamePanel) {
    GameObject* buttons = Stretched("FullScreenBtns", gamePanel);
    UIGame* screen = &game;
    IconButton("ExitFullScreenBtn", buttons, "ExitFullScreenBtn", {-100, 100}, {1, 0})
        ->onClick.AddListener(*screen, &UIGame::OnExitFullScreenBtnClick);
    IconButton("ScreenshotBtn", buttons, "ScreenshotBtn", {-100, 250}, {1, 0})
        ->onClick.AddListener(*screen, &UIGame::OnScreenshotBtnClick);
    buttons->SetActive(false);
    return buttons;
}

void BuildGiftSpawns(GameObject* gamePanel) {
    GameObject* spawns = Stretched("GiftSpawns", gamePanel);
    auto* gifts = Singleton<GiftManager>::Instance();
    gifts->GiftBlueprint = "Prefabs/CoinGift";
    // The manager is a singleton and may hold positions from an earlier build of this screen, so
    // the list is emptied first.
    gifts->SpawnPos.clear();
    const Vector2 points[] = {{-330, 420}, {-330, 80}, {330, 520}};
    for (int k = 0; k < 3; ++k)
        gifts->SpawnPos.emplace_back(Rect(("SpawnPos" + std::to_string(k)).c_str(), spawns, points[k], {150, 150}));
}
}  // namespace

void BuildGameScreen(GameObject& gamePanel, UIController& screen, UIGacha& gacha) {
    auto* game = gamePanel.AddComponent<UIGame>();
    game->BodyBlueprint = screen.BodyBlueprint;
    game->Character = screen.Character;
    game->Menus = screen.Menus;

    // Back to front: the buttons, then the panels they open.
    GameObject* fadeBtns = Stretched("FadeBtns", &gamePanel);
    // The result is not kept: UIGame finds this slide again through GetComponent on FadeBtns.
    // Forward moves the buttons 700 up, and backward returns them.
    Tween::Slide(*fadeBtns, {0, 0}, {0, 700}, Tween::SlideSeconds, Ease::InCubic);
    game->FadeBtns = fadeBtns;
    BuildGiftSpawns(&gamePanel);
    game->FullScreenBtns = BuildFullScreenBtns(*game, &gamePanel);
    GameObject* settings = BuildSettings(*game, &gamePanel);
    GameObject* rating = BuildRating(&gamePanel);
    game->SharePanel = BuildShare(*game, &gamePanel, rating);
    // BuildShare needs the rating panel, so rating is built first and then raised above the share
    // panel. The guide is built after this and so lies above both.
    rating->SetAsLastSibling();
    GameObject* guide = BuildGuide(&gamePanel);
    game->GuidePanel = guide;
    screen.GuidePanel = guide;

    // These buttons go inside fadeBtns, which is already the rearmost layer, so they stay behind
    // the panels although they are made later.
    BuildCorners(*game, fadeBtns, gacha, settings);
    BuildOutfitButtons(gamePanel, *fadeBtns);
    BuildCategoryPins(gamePanel, screen);
    // Without a menus object, or without one of its two named groups, the matching buttons are
    // left out and the rest of the screen still works.
    if (GameObject* menus = screen.Menus.Get()) {
        Tween::Slide(*menus, {0, 0}, {0, -1920}, Tween::SlideSeconds, Ease::InCubic);
        if (GameObject* left = menus->Find("LeftDownBtns")) BuildEditButtons(*game, left, rating);
        if (GameObject* right = menus->Find("RightDownBtns")) BuildStageButtons(*game, right);
    }
}
