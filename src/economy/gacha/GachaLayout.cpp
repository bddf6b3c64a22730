/*
 * Builds the gacha screen in code: the machine, its timer, the charge bar, the counters, the
 * buttons and the prize popup. The helpers create their objects under a given parent, and
 * BuildGachaScreen stores the parts on UIGacha and binds the buttons to it. Motion comes from
 * clips made here, whose events AnimController receives by name. Object names therefore matter
 * twice: curves address children by path, and AnimController tells the machine's parts apart by
 * name.
 */
#include "economy/gacha/GachaLayout.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "economy/gacha/AnimController.h"
#include "economy/gacha/ChargeBar.h"
#include "economy/gacha/TouchTimer.h"
#include "economy/gacha/UIGacha.h"
#include "economy/gacha/UIGachaItemPopupBox.h"
#include "localisation/LocalisedWidgets.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasExpand.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Widgets;

namespace {
// In front of the game screen and its popups.
constexpr int ScreenSortingOrder = 10;

using Keys = std::initializer_list<Keyframe>;

std::string Art(const std::string& name) { return "UI/Gacha/" + name; }

// Only attaches the clip; for the capsule, AnimController plays it on release.
AudioSource* Sound(GameObject* object, const char* clip) {
    auto* source = object->AddComponent<AudioSource>();
    source->clip = AudioClip::Load(std::string("Audio/") + clip);
    return source;
}

// The path is relative to the object that carries the animator, so it must match the names of the
// children created below it.
AnimationCurve Curve(const char* path, CurveProperty property, Keys keys) { return {path, property, keys}; }

// Both scale axes alike.
void Scale(AnimationClip& clip, const char* path, Keys keys) {
    clip.curves.push_back(Curve(path, CurveProperty::ScaleX, keys));
    clip.curves.push_back(Curve(path, CurveProperty::ScaleY, keys));
}

// Starts an empty clip; the caller adds the curves and events. Times are in seconds, and a clip
// plays once unless it is made to loop.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    return clip;
}

// The machine's animators rest in "Idle" and play "Run" while their "Anim" is true.
Animator* MachineAnimator(GameObject* object, std::shared_ptr<AnimationClip> idle, std::shared_ptr<AnimationClip> run) {
    auto* animator = object->AddComponent<Animator>();
    animator->AddState("Idle", std::move(idle));
    animator->AddState("Run", std::move(run));
    // Setting the flag starts "Run" and clearing it goes back to "Idle". AnimController clears it
    // on "OnAnimEnd", so each "Run" clip must raise that event or its flag stays set.
    animator->AddTransition(AnimController::AnimParameter, true, "Run");
    animator->AddTransition(AnimController::AnimParameter, false, "Idle");
    animator->Play("Idle");
    object->AddComponent<AnimController>();
    return animator;
}

// A looping clip that plays from the start.
void Loop(GameObject* object, std::shared_ptr<AnimationClip> clip) {
    auto* animator = object->AddComponent<Animator>();
    // Copied first, because the clip pointer is moved away before Play needs the name.
    const std::string name = clip->name;
    animator->AddState(name, std::move(clip));
    animator->Play(name);
}

// Grows and shrinks back within one length: Pulse(1.2, 1.12) has scale 1 at 0 s, 1.12 at 0.6 s and
// 1 again at 1.2 s. Equal ends let it loop without a jump.
std::shared_ptr<AnimationClip> Pulse(float length, float grow) {
    auto clip = Clip("Pulse", length, true);
    Scale(*clip, "", {{0, 1}, {length / 2, grow}, {length, 1}});
    return clip;
}

// The knob turns clockwise in three ratchet steps, with the clicks of its sound.
Animator* Knob(GameObject* machine) {
    Image* image = Picture(AnimController::KnobName, machine, Art("KnobPrice"), {165, -285});
    image->rectTransform()->sizeDelta = {200, 200};
    auto idle = Clip("Idle", 0.1f);
    idle->curves.push_back(Curve("", CurveProperty::Rotation, {{0, 0}}));
    auto turn = Clip("Run", 0.45f);
    // Each step turns 120 degrees in 0.08 s, with a rest of 0.03 s between steps. The last key,
    // -360, looks the same as the 0 of "Idle", so the return to rest does not show.
    turn->curves.push_back(
        Curve("", CurveProperty::Rotation, {{0, 0}, {0.08f, -120}, {0.11f, -120}, {0.19f, -240}, {0.22f, -240}, {0.3f, -360}}));
    // The turning is over at 0.3 s, which leaves a pause of 0.15 s before the event releases the
    // capsule.
    turn->events.push_back({0.45f, "OnAnimEnd"});
    Sound(image->gameObject(), "gacha_knob");
    return MachineAnimator(image->gameObject(), idle, turn);
}

// The dome with two layers of capsules that tumble against each other when it shakes.
Animator* Pool(GameObject* machine) {
    GameObject* pool = Rect("GachaPool", machine, {0, 260}, {640, 640});
    Picture("CapsulesBack", pool, Art("CapsulesBack"), {0, -90})->rectTransform()->sizeDelta = {480, 283};
    Picture("CapsulesFront", pool, Art("CapsulesFront"), {0, -150})->rectTransform()->sizeDelta = {440, 220};
    Picture("Dome", pool, Art("Dome"), {0, 0});
    auto idle = Clip("Idle", 0.1f);
    // Rest resets the rotations of the dome and both layers. The front layer's scale needs no
    // curve here, as the shake itself brings it back to 1.
    for (const char* path : {"", "CapsulesBack", "CapsulesFront"})
        idle->curves.push_back(Curve(path, CurveProperty::Rotation, {{0, 0}}));
    auto shake = Clip("Run", 0.62f);
    // The swings die away from 3 to 2.5 to 1.5 degrees, and every shake curve is back at its start
    // value by 0.6 s, just before the clip ends.
    shake->curves.push_back(Curve("", CurveProperty::Rotation,
                                  {{0, 0}, {0.1f, 3}, {0.2f, -3}, {0.3f, 2.5f}, {0.4f, -2.5f}, {0.5f, 1.5f}, {0.6f, 0}}));
    // The back layer first turns to -9 while the front one turns to 12, so the two move against
    // each other.
    shake->curves.push_back(
        Curve("CapsulesBack", CurveProperty::Rotation, {{0, 0}, {0.15f, -9}, {0.3f, 8}, {0.45f, -5}, {0.6f, 0}}));
    shake->curves.push_back(
        Curve("CapsulesFront", CurveProperty::Rotation, {{0, 0}, {0.12f, 12}, {0.27f, -10}, {0.42f, 7}, {0.6f, 0}}));
    Scale(*shake, "CapsulesFront", {{0, 1}, {0.15f, 1.05f}, {0.3f, 0.97f}, {0.45f, 1.03f}, {0.6f, 1}});
    shake->events.push_back({0.62f, "OnAnimEnd"});
    Sound(pool, "gacha_pool");
    return MachineAnimator(pool, idle, shake);
}

// The capsule drops into the tray, bounces, then spins up to the middle of the screen, where
// the prize popup opens over it. A plain object, so that its clip places it freely.
Animator* FallingCapsule(GameObject* machine) {
    GameObject* capsule = GameObject::Create(AnimController::CapsuleName, machine);
    Picture("Shell", capsule, Art("Capsule"), {0, 0});
    // The capsule's column and its resting height in the tray, shared by both clips so that they
    // stay in step.
    constexpr float x = -145, tray = -470;
    auto idle = Clip("Idle", 0.1f);
    // Rest holds the first pose of the fall: 90 above the tray, at y -380, and at scale 0.3. The
    // capsule thus appears where its fall begins.
    idle->curves.push_back(Curve("", CurveProperty::PositionX, {{0, x}}));
    idle->curves.push_back(Curve("", CurveProperty::PositionY, {{0, tray + 90}}));
    Scale(*idle, "", {{0, 0.3f}});
    auto fall = Clip("Run", 1.25f);
    fall->curves.push_back(Curve("", CurveProperty::PositionX, {{0, x}, {0.75f, x}, {1.15f, 0}}));
    // Lands at 0.32 s, bounces to 34 and then 10 above the tray, and lies still from 0.62 to 0.75
    // s. Then it rises to y 250 while the X curve brings it to the middle.
    fall->curves.push_back(Curve("", CurveProperty::PositionY,
                                 {{0, tray + 90},
                                  {0.32f, tray},
                                  {0.42f, tray + 34},
                                  {0.5f, tray},
                                  {0.56f, tray + 10},
                                  {0.62f, tray},
                                  {0.75f, tray},
                                  {1.15f, 250}}));
    // One whole turn during the rise, so the capsule arrives upright.
    fall->curves.push_back(Curve("", CurveProperty::Rotation, {{0, 0}, {0.75f, 0}, {1.15f, 360}}));
    Scale(*fall, "", {{0, 0.3f}, {0.32f, 1}, {0.75f, 1}, {1.15f, 3.2f}});
    // The popup opens 0.05 s before the capsule arrives at 1.15 s, and the capsule hides only at
    // 1.25 s, so the prize appears while the capsule is still there.
    fall->events.push_back({1.1f, "OnAnimEnding"});
    fall->events.push_back({1.25f, "OnAnimEnd"});
    Sound(capsule, "gacha_capsule");
    Animator* animator = MachineAnimator(capsule, idle, fall);
    // Stays hidden until AnimController activates it at the end of the knob's turn.
    capsule->SetActive(false);
    return animator;
}

// Takes the knob's button, so the knob must be built before the timer.
TouchTimer* Timer(GameObject* machine, Button* handle) {
    Image* plate = Picture("TouchTimer", machine, Art("TimerPlate"), {0, -640});
    auto* timer = plate->gameObject()->AddComponent<TouchTimer>();
    // On the cabinet's tag under the knob: what a turn costs now.
    GameObject* free = Rect("FreeTag", machine, {165, -455}, {160, 76});
    Fitted(LocalisedLabel("Text", free, "gacha_cost_free", {0, 0}, {150, 70}, 44, Palette::Plum));
    // Shares the place of the free tag and starts hidden, so that only one of the two shows at
    // first.
    GameObject* price = Rect("PriceTag", machine, {165, -455}, {160, 76});
    Picture("Coin", price, Art("Coin"), {-36, 0})->rectTransform()->sizeDelta = {58, 58};
    Label("Text", price, {28, 0}, {70, 70}, 46, Palette::Plum)->text = std::to_string(UIGacha::DrawPrice);
    price->SetActive(false);
    timer->FreeTag = free;
    timer->PriceTag = price;
    // The same size as TimerText but darker and shifted by 3 and -4, so with the same text it
    // looks like its shadow.
    timer->TimerDupText = Label("TimerDupText", plate->gameObject(), {3, -4}, {400, 90}, 50, Palette::Plum);
    timer->TimerText = Label("TimerText", plate->gameObject(), {0, 0}, {400, 90}, 50, Palette::Cream);
    timer->TouchBtn = handle;
    timer->FreeTouchSpr = Sprite::Load(Art("KnobFree"));
    timer->PriceTouchSpr = Sprite::Load(Art("KnobPrice"));
    return timer;
}

ChargeBar* Charge(GameObject* screen) {
    Image* frame = Picture("ChargeBar", screen, Art("ChargeFrame"), {-30, -650});
    auto* bar = frame->gameObject()->AddComponent<ChargeBar>();
    Image* fill = Picture("ChargeFill", frame->gameObject(), Art("ChargeFill"), {0, 0});
    // A filled image shows only the share given by fillAmount, which ChargeBar::Show sets between
    // 0 and 1.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    bar->ChargeFill = fill;
    // The bonus draw waiting at the full end.
    Loop(Picture("ChargeStar", frame->gameObject(), Art("ChargeStar"), {380, 0})->gameObject(), Pulse(1.2f, 1.12f));
    return bar;
}

// Anchored to the middle of the top edge, so a negative y in the position counts down from the
// top. The returned text has no number yet.
Text* Counter(GameObject* screen, const char* name, const char* icon, Vector2 position) {
    Image* plate = Picture(name, screen, Art("Plate"), position, {0.5f, 1});
    Image* symbol = Picture("Icon", plate->gameObject(), Art(icon), {-135, 0});
    symbol->rectTransform()->sizeDelta = {92, 92};
    return Label("Text", plate->gameObject(), {35, 0}, {240, 100}, 56, Palette::Plum);
}

// Hung on the screen and not on the popup, so hiding the popup alone does not hide the ribbon. It
// starts hidden and is handed to the popup as its ExtraBox.
GameObject* ExtraReward(GameObject* screen) {
    Image* ribbon = Picture("ExtraBox", screen, Art("Ribbon"), {0, 560});
    LocalisedLabel("Text", ribbon->gameObject(), "gacha_extra_reward", {0, 15}, {640, 120}, 62, Palette::Plum);
    Sound(ribbon->gameObject(), "again");
    Loop(ribbon->gameObject(), Pulse(0.9f, 1.06f));
    ribbon->gameObject()->SetActive(false);
    return ribbon->gameObject();
}

// Rays turning slowly behind the prize, with sparkles riding round on them.
void Kira(GameObject* background) {
    Image* rays = Picture("Kira", background, Art("Rays"), {0, 60});
    auto spin = Clip("Spin", 8, true);
    // One clockwise turn in 8 s; the sparkles are children of the rays and are carried round.
    spin->curves.push_back(Curve("", CurveProperty::Rotation, {{0, 0}, {8, -360}}));
    const Vector2 places[] = {{-330, 260}, {340, 180}, {-260, -300}, {300, -330}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Sparkle" + std::to_string(i);
        Picture(name.c_str(), rays->gameObject(), Art("Sparkle"), places[i]);
        // Keeps the sparkles out of step: the four start at scales 0.4, 0.65, 0.9 and 1.15 and
        // reach 1.2 after 1, 0.875, 0.75 and 0.625 s. The first and last keys are equal, so the
        // loop has no jump.
        const float phase = 0.25f * float(i);
        Scale(*spin, name.c_str(),
              {{0, 0.4f + phase}, {1 - phase / 2, 1.2f}, {2, 0.4f + phase}, {3, 1}, {4, 0.4f}, {5.5f, 1.2f}, {8, 0.4f + phase}});
    }
    Loop(rays->gameObject(), spin);
    Sound(rays->gameObject(), "gacha_sparkle");
}

UIGachaItemPopupBox* PrizePopup(GameObject* screen, GameObject* extraBox) {
    // AnimController finds the popup below the screen by this name to open it.
    GameObject* popup = Stretched(UIGacha::PopupName, screen);
    GameObject* background = Stretched("Background", popup);
    Veil(background);
    Kira(background);
    Picture("Plate", popup, Art("PrizePlate"), {0, 60});
    auto* box = popup->AddComponent<UIGachaItemPopupBox>();
    box->PropImage = Rect("PropImage", popup, {0, 60}, {100, 100})->AddComponent<Image>();
    box->PropImage->raycastTarget = false;
    box->PictureRoom = 600;  // inside the plate's dashed ring, 660 across
    Image* badge = Picture("NewPropImage", popup, Art("NewBadge"), {250, 330});
    LocalisedLabel("Text", badge->gameObject(), "gacha_new", {2, 0}, {200, 120}, 54, Palette::Cream);
    Loop(badge->gameObject(), Pulse(0.8f, 1.12f));
    badge->gameObject()->SetActive(false);
    box->NewPropImage = badge;
    box->ExtraBox = extraBox;
    // Above the plate, where the prize is found; under it, between the plate and the timer, the hint.
    Image* place = Picture("PlacePlate", popup, Art("PlacePlate"), {0, 505});
    box->PlaceText = Fitted(Label("PlaceText", place->gameObject(), {0, 0}, {760, 90}, 50, Palette::Plum));
    Image* hint = Picture("Hint", popup, Art("HintPlate"), {0, -372});
    Fitted(LocalisedLabel("Text", hint->gameObject(), "gacha_tap_close", {0, 0}, {520, 70}, 44, Palette::Cream));
    // The clip lasts as long as the close guard, and the hint to tap turns active at its last key.
    // Changing CloseGuardSeconds moves both together.
    auto open = Clip(UIGachaItemPopupBox::OpenState, UIGachaItemPopupBox::CloseGuardSeconds);
    open->curves.push_back(Curve("Hint", CurveProperty::Active, {{0, 0}, {UIGachaItemPopupBox::CloseGuardSeconds, 1}}));
    // Overshoots to 1.08 at 0.18 s and settles at full size by 0.3 s.
    Scale(*open, "Plate", {{0, 0.3f}, {0.18f, 1.08f}, {0.3f, 1}});
    auto* animator = popup->AddComponent<Animator>();
    animator->AddState(UIGachaItemPopupBox::OpenState, open);
    popup->SetActive(false);
    return box;
}
}

// Creates the canvas without a parent and returns the screen still hidden; UIGacha::Show brings it
// up.
UIGacha& BuildGachaScreen() {
    GameObject* canvas = GameObject::Create("GachaCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = ScreenSortingOrder;
    // Laid out for the reference screen like the game screen, so a wide one keeps it all in view.
    canvas->AddComponent<CanvasExpand>();

    GameObject* screen = Stretched("GachaScreen", canvas);
    // Hidden before anything wakes: the screen wakes whole, when it is first shown.
    screen->SetActive(false);
    // Stops touches from reaching the game screen behind.
    screen->AddComponent<Image>()->sprite = Sprite::Load(Art("Backdrop"));
    // Added before the buttons, whose listeners need it as their target.
    auto* gacha = screen->AddComponent<UIGacha>();

    Button* back = MakeButton(Picture("ReturnBtn", screen, Art("ReturnBtn"), {110, -110}, {0, 1}));
    back->onClick.AddListener(*gacha, &UIGacha::OnReturnBtnClick);
    gacha->ReturnBtn = back;
    // At the top, between the return button and its mirror place on the right.
    RectTransform* title = Title(screen, "gacha_title", {0, -110}, {620, 120}, 70)->rectTransform();
    // Both anchors go to the middle of the top edge, so the title's -110 counts down from there on
    // any screen height.
    title->anchorMin = title->anchorMax = {0.5f, 1};
    gacha->GachaCoin = Counter(screen, "CoinBox", "Coin", {330, -250});
    gacha->RepeateRate = Counter(screen, "CollectionBox", "Capsule", {-330, -250});

    // The knob and the capsule must stay exactly two levels below the screen, with this object
    // between, because AnimController finds UIGacha through TwoLevelsAbove.
    GameObject* machine = Rect("Machine", screen, {0, 80}, {720, 1140});
    // Shrinks everything under the machine: its 720 by 1140 area shows as 648 by 1026.
    machine->transform.localScale = {0.9f, 0.9f, 1};
    gacha->GachaPoolAnimator = Pool(machine);
    Picture("Cabinet", machine, Art("Cabinet"), {0, -300});
    gacha->KnobAnimator = Knob(machine);
    // The knob's own picture becomes the draw button, so a tap on the knob starts OnTouchBtnClick.
    Button* handle = MakeButton(gacha->KnobAnimator->GetComponent<Image>());
    handle->onClick.AddListener(*gacha, &UIGacha::OnTouchBtnClick);
    gacha->TouchButton = handle;
    gacha->GachaAnimator = FallingCapsule(machine);
    gacha->TouchTimerCom = Timer(machine, handle);

    // Placed on the screen and not in the machine, so the machine's scale of 0.9 does not apply to
    // it.
    gacha->ChargeBar = Charge(screen);
    Button* video = MakeButton(Picture("TouchAdButton", screen, Art("VideoBtn"), {0, -810}));
    Fitted(LocalisedLabel("Text", video->gameObject(), "gacha_video", {64, 0}, {260, 110}, 40, Palette::Cream));
    video->onClick.AddListener(*gacha, &UIGacha::OnTouchAdBtnClick);
    gacha->TouchAdButton = video;

    // The ribbon is built first, as the popup's argument. The returned popup is not kept here,
    // since AnimController looks it up by name.
    PrizePopup(screen, ExtraReward(screen));
    return *gacha;
}
