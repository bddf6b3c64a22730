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
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/game/UIGame.h"
#include "screens/help/UIHelpInfo.h"
#include "screens/rating/UIStarBox.h"
#include "screens/rating/UIStarBtn.h"
#include "screens/settings/UISetting.h"
#include "screens/share/UIShare.h"

using namespace UiParts;

namespace {
constexpr Vector2 TopLeft{0, 1}, TopRight{1, 1}, BottomLeft{0, 0};
constexpr float SlideSeconds = 0.3f;
constexpr int GuidePages = 5;
constexpr float GuidePageWidth = 720;
constexpr float GuideDotStep = 46;
constexpr int StarCount = 5;

Button* IconButton(const char* name, GameObject* parent, const char* sprite, Vector2 position, Vector2 anchor = {0.5f, 0.5f}) {
    return MakeButton(Picture(name, parent, std::string("UI/Game/") + sprite, position, anchor));
}

// A pill button from the popups' plates with a localised label.
Button* PlateButton(const char* name, GameObject* parent, const char* plate, const char* langKey, Vector2 position) {
    return UiParts::PlateButton(name, parent, std::string("UI/Economy/") + plate, langKey, position, 40);
}

Tween* Slide(GameObject* object, Vector2 from, Vector2 to, Ease ease = Ease::OutCubic) {
    auto* tween = object->AddComponent<Tween>();
    tween->property = TweenProperty::Position;
    tween->from = {from.x, from.y, 0};
    tween->to = {to.x, to.y, 0};
    tween->duration = SlideSeconds;
    tween->ease = ease;
    tween->SetProgress(0);
    return tween;
}

// A panel over the whole screen: a shade that takes every press, and its plate as the first child.
GameObject* PanelWithPlate(const char* name, GameObject* parent, const char* plate, const char* titleKey, Vector2 position = {}) {
    GameObject* panel = Stretched(name, parent);
    panel->AddComponent<Image>()->color = Shade;
    GameObject* box = Picture("BacBox", panel, std::string("UI/Screens/") + plate, position)->gameObject();
    // The plates' header band: 130 units under the top edge, between two pins 90 units in from the sides.
    const Vector2 size = box->GetComponent<RectTransform>()->sizeDelta;
    Title(box, titleKey, {0, size.y / 2 - 75}, {size.x - 220, 110}, 58);
    panel->SetActive(false);
    return panel;
}

template <class Panel>
void Close(GameObject* box, Panel& panel, void (Panel::*onClick)()) {
    const Vector2 size = box->GetComponent<RectTransform>()->sizeDelta;
    MakeButton(Picture("CloseBtn", box, "UI/Economy/CloseBtn", {size.x / 2 - 60, size.y / 2 - 60}))
        ->onClick.AddListener(panel, onClick);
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
    game.GiftBoxBtn = gift->gameObject();
    clock->SetActive(true);

    GameObject* right = Stretched("RightUpBtns", fadeBtns);
    Button* set = IconButton("SetBtn", right, "SetBtn", {-100, -90}, TopRight);
    set->onClick.AddListener(*screen, &UIGame::OnSetBtnClick);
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
    struct Out {
        const char* name;
        Vector2 to;
        Ref<Tween> UIGame::*tween;
    };
    const Out outs[] = {{"ClearBtn", {75, 215}, &UIGame::ClearBtnTween},
                        {"HelpBtn", {75, 355}, &UIGame::HelpBtnTween},
                        {"CommentBtn", {215, 75}, &UIGame::CommentBtnTween}};
    Button* buttons[3];
    for (int k = 0; k < 3; ++k) {
        buttons[k] = IconButton(outs[k].name, group, outs[k].name, edit, BottomLeft);
        game.*(outs[k].tween) = Slide(buttons[k]->gameObject(), edit, outs[k].to, Ease::OutBack);
    }
    buttons[0]->onClick.AddListener(*screen, &UIGame::OnClearBodyBtnClick);
    buttons[1]->onClick.AddListener(*screen, &UIGame::OnHelpBtnClick);
    buttons[2]->onClick.AddListener(*rating, [rating] { rating->SetActive(true); });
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

GameObject* BuildRating(GameObject* gamePanel) {
    GameObject* panel = PanelWithPlate("CommentPanel", gamePanel, "StarPlate", "rate_title");
    GameObject* box = panel->Find("BacBox");
    Label("Hint", box, "rate_hint", {0, 130}, {760, 90}, 40);
    GameObject* stars = Rect("Stars", box, {0, 10}, {5 * 140, 130});
    auto* starBox = panel->AddComponent<UIStarBox>();
    starBox->NormalSprite = Sprite::Load("UI/Screens/StarNormal");
    starBox->HighlightSprite = Sprite::Load("UI/Screens/StarHighlight");
    for (int k = 0; k < StarCount; ++k) {
        Image* star = Picture(("Star" + std::to_string(k)).c_str(), stars, "UI/Screens/StarNormal", {(k - 2) * 140.0f, 0});
        Button* button = MakeButton(star);
        star->gameObject()->AddComponent<UIStarBtn>();
        starBox->StarBtns.emplace_back(button);
    }
    Button* ok = PlateButton("OKCommentBtn", box, "ConfirmBtn", "rate_ok", {200, -220});
    ok->onClick.AddListener(*starBox, &UIStarBox::OnOKCommentBtnClick);
    PlateButton("LeaveCommentBtn", box, "CancelBtn", "rate_leave", {-200, -220})
        ->onClick.AddListener(*starBox, &UIStarBox::OnLeaveCommentBtnClick);
    Close(box, *starBox, &UIStarBox::OnCloseBtnClick);
    starBox->OKCommentBtn = ok;
    starBox->CommentPanel = panel;
    return panel;
}

GameObject* BuildShare(UIGame& game, GameObject* gamePanel, GameObject* rating) {
    GameObject* panel = PanelWithPlate("SharePanel", gamePanel, "SharePlate", "share_title", {0, 0});
    auto* share = panel->AddComponent<UIShare>();
    share->uiGame = &game;
    share->CommentPanel = rating;
    // The frame is a child of the panel itself: the game screen finds the picture by that path.
    GameObject* frame = Picture("ShareFrame", panel, "UI/Screens/ShareFrame", {0, 60})->gameObject();
    Image* avatar = Rect("AvatarImage", frame, {0, 4}, {562.5f, 1000})->AddComponent<Image>();
    avatar->raycastTarget = false;
    avatar->preserveAspect = true;
    GameObject* box = panel->Find("BacBox");
    UIGame* screen = &game;
    // With the HD button the three share the row at a smaller size.
    const bool hd = UIGame::OffersHd();
    const float step = hd ? 290 : 190, size = hd ? 0.82f : 1;
    Button* buttons[] = {PlateButton("ShareBtn", box, "ConfirmBtn", "share_share", {-step, -660}),
                         PlateButton("SaveBtn", box, "ConfirmBtn", "share_save", {hd ? 0 : step, -660}),
                         hd ? PlateButton("SaveHdBtn", box, "ConfirmBtn", "share_save_hd", {step, -660}) : nullptr};
    buttons[0]->onClick.AddListener(*share, &UIShare::OnShareBtnClick);
    buttons[1]->onClick.AddListener(*screen, &UIGame::OnSaveToPhotoAlbumBtnClick);
    if (hd) buttons[2]->onClick.AddListener(*screen, &UIGame::OnSaveHdBtnClick);
    for (Button* button : buttons)
        if (button) button->gameObject()->transform.localScale = {size, size, 1};
    Close(box, *share, &UIShare::OnCancelBtnClick);
    return panel;
}

Toggle* Switch(const char* name, GameObject* box, const char* icon, const char* langKey, float y) {
    Picture("Icon", box, std::string("UI/Screens/") + icon, {-300, y});
    Text* label = Label(name, box, langKey, {-60, y}, {320, 90}, 46);
    label->alignment = TextAnchor::MiddleLeft;
    Image* off = Picture("Switch", label->gameObject(), "UI/Screens/ToggleOff", {330, 0});
    off->raycastTarget = true;
    Image* on = Picture("Checkmark", off->gameObject(), "UI/Screens/ToggleOn", {0, 0});
    auto* toggle = off->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = off;
    toggle->graphic = on;
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}

GameObject* BuildSettings(UIGame& game, GameObject* gamePanel) {
    GameObject* panel = PanelWithPlate("SettingPanel", gamePanel, "SettingPlate", "setting_title");
    GameObject* box = panel->Find("BacBox");
    auto* setting = panel->AddComponent<UISetting>();
    setting->BgmToggle = Switch("Music", box, "Music", "setting_music", 400);
    setting->EffectToggle = Switch("Sound", box, "Sound", "setting_sound", 270);

    Label("FollowUs", box, "setting_follow", {0, 150}, {700, 70}, 40);
    MakeButton(Picture("FbBtn", box, "UI/Start/FacebookButton", {-90, 50}))
        ->onClick.AddListener(*setting, &UISetting::OnFbBtnClick);
    MakeButton(Picture("TwitterBtn", box, "UI/Start/TwitterButton", {90, 50}))
        ->onClick.AddListener(*setting, &UISetting::OnTwitterBtnClick);

    // One group for the three support mails, each saying what it sends, in the order they work.
    Fitted(Label("Support", box, "setting_contact", {0, -60}, {700, 70}, 40));
    UIGame* screen = &game;
    struct Mail {
        const char* name;
        const char* langKey;
        void (UIGame::*handler)();
    };
    const Mail mails[] = {{"Email1Btn", "setting_mail_save", &UIGame::OnEmail1BtnClick},
                          {"Email2Btn", "setting_mail_record", &UIGame::OnEmail2BtnClick},
                          {"Email3Btn", "setting_mail_outfits", &UIGame::OnEmail3BtnClick}};
    for (int k = 0; k < 3; ++k) {
        Button* mail = MakeButton(Picture(mails[k].name, box, "UI/Screens/MailRow", {0, -150 - k * 110.0f}));
        Fitted(Label("Text", mail->gameObject(), mails[k].langKey, {45, 2}, {480, 76}, 38));
        mail->onClick.AddListener(*screen, mails[k].handler);
        if (k == 1) game.Email2Btn = mail;
    }

    PlateButton("PrivacyPolicyBtn", box, "CancelBtn", "setting_privacy", {0, -495})
        ->onClick.AddListener(*setting, &UISetting::OnPrivacyPolicyBtnClick);
    setting->VersionText = Label("VersionText", box, "", {0, -598}, {400, 56}, 34);
    Close(box, *setting, &UISetting::OnCloseBtnClick);
    return panel;
}

GameObject* BuildGuide(GameObject* gamePanel) {
    GameObject* panel = PanelWithPlate("GuidePanel", gamePanel, "GuidePlate", "guide_title");
    GameObject* box = panel->Find("BacBox");
    // The window shows one page and its text under it.
    GameObject* window = Rect("Window", box, {0, 20}, {GuidePageWidth, 1040});
    window->AddComponent<RectMask2D>();
    GameObject* strip = Rect("Strip", window, {0, 0}, {GuidePageWidth, 1040});
    for (int k = 0; k < GuidePages; ++k) {
        const std::string name = "Page" + std::to_string(k);
        Image* page = Picture(name.c_str(), strip, "UI/Screens/GuidePage" + std::to_string(k), {k * GuidePageWidth, 110});
        Fitted(Label("Text", page->gameObject(), "guide_page_" + std::to_string(k), {0, -490}, {680, 150}, 40));
    }
    auto* guide = strip->AddComponent<UIHelpInfo>();
    guide->GuidePanel = panel;
    guide->offset = GuidePageWidth;
    // The strip starts on the first page: the later pages lie to its right.
    Button* left = MakeButton(Picture("LeftArrowBtn", box, "UI/Screens/ArrowLeft", {-350, 130}));
    Button* right = MakeButton(Picture("RightArrowBtn", box, "UI/Screens/ArrowRight", {350, 130}));
    left->spriteState.disabledSprite = Sprite::Load("UI/Screens/ArrowLeftOff");
    right->spriteState.disabledSprite = Sprite::Load("UI/Screens/ArrowRightOff");
    // Which page is shown: a dot a page between the page's text and the end button.
    GameObject* dots = Rect("PageDots", box, {0, -474}, {GuidePages * GuideDotStep, 40});
    for (int k = 0; k < GuidePages; ++k)
        guide->PageDots.emplace_back(Picture(("Dot" + std::to_string(k)).c_str(), dots, "UI/Screens/Dot",
                                             {(k - (GuidePages - 1) / 2.0f) * GuideDotStep, 0}));
    guide->ShownDotColor = Plum;
    guide->DotColor = {255, 189, 208, 255};
    left->onClick.AddListener(*guide, [guide] { guide->OnDirArrowBtnClick(1); });
    right->onClick.AddListener(*guide, [guide] { guide->OnDirArrowBtnClick(-1); });
    Button* end = PlateButton("EndGuideBtn", box, "ConfirmBtn", "guide_end", {0, -580});
    end->onClick.AddListener(*guide, &UIHelpInfo::OnEndGuideBtnClick);
    guide->LeftArrowBtn = left;
    guide->RightArrowBtn = right;
    guide->EndGuideBtn = end;
    return panel;
}

void BuildGiftSpawns(GameObject* gamePanel) {
    GameObject* spawns = Stretched("GiftSpawns", gamePanel);
    auto* gifts = Singleton<GiftManager>::Instance();
    gifts->GiftBlueprint = "Prefabs/CoinGift";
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
    Slide(fadeBtns, {0, 0}, {0, 700}, Ease::InCubic);
    game->FadeBtns = fadeBtns;
    BuildGiftSpawns(&gamePanel);
    game->FullScreenBtns = BuildFullScreenBtns(*game, &gamePanel);
    GameObject* settings = BuildSettings(*game, &gamePanel);
    GameObject* rating = BuildRating(&gamePanel);
    game->SharePanel = BuildShare(*game, &gamePanel, rating);
    rating->SetAsLastSibling();
    GameObject* guide = BuildGuide(&gamePanel);
    game->GuidePanel = guide;
    screen.GuidePanel = guide;

    BuildCorners(*game, fadeBtns, gacha, settings);
    BuildOutfitButtons(gamePanel, *fadeBtns);
    BuildCategoryPins(gamePanel, screen);
    if (GameObject* menus = screen.Menus.Get()) {
        Slide(menus, {0, 0}, {0, -1920}, Ease::InCubic);
        if (GameObject* left = menus->Find("LeftDownBtns")) BuildEditButtons(*game, left, rating);
        if (GameObject* right = menus->Find("RightDownBtns")) BuildStageButtons(*game, right);
    }
}
