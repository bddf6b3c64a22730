/*
 * Presents the prize held by the gacha screen, waits for a key or touch, then hands the machine
 * back. OnEnable fills in the picture, place and badge and starts Close, which deactivates the
 * popup after input. OnDisable does the follow-up work: it frees the machine, makes the bonus draw
 * if the bar is full and asks for the next waiting prize. The screen must be on the direct parent
 * and have RandomProp set before the popup opens.
 */
#include "economy/gacha/UIGachaItemPopupBox.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "character/models/PropAssets.h"
#include "data/AudioManager.h"
#include "data/DataManager.h"
#include "data/PlayerSave.h"
#include "economy/gacha/ChargeBar.h"
#include "economy/gacha/UIGacha.h"
#include "localisation/LocialManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr std::size_t PropIdLength = 6;
// Indexed by the first digit of a prop id, 0 to 4; FoundIn checks that range before the lookup.
constexpr const char* FirstLevelKeys[] = {"menu_face", "menu_hair", "menu_clothes", "menu_ornaments", "menu_stage"};

bool EffectsOn() { return AudioManager::Instance && AudioManager::Instance->EffectEnabled; }

// A colour variant's picture is its lump's, a prop's its summary entry's.
NullableString PicturePath(const std::string& id) {
    // Used without a check, so callers must make sure the data manager exists, as OnEnable does.
    const DataManager& data = *DataManager::Instance;
    // An id of more than six characters belongs to a variant, a shorter or equal one to a prop. An
    // id found in neither list gives no path.
    if (id.size() > PropIdLength) {
        for (const LumpRes& lump : ItemsOf(data.DataLumps.LumpList))
            if (lump.Id == id) return lump.ResPath;
    } else {
        for (const PropData& prop : ItemsOf(data.DataJsonPropDat.PropDataList))
            if (prop.Id == id) return prop.ResPath;
    }
    return std::nullopt;
}
}

void UIGachaItemPopupBox::Awake() {
    if (GameObject* parent = gameObject()->parent()) uiGacha = parent->GetComponent<UIGacha>();
}

void UIGachaItemPopupBox::OnEnable() {
    UIGacha* screen = uiGacha.Get();
    if (!screen || !DataManager::Instance) {
        Debug::LogError("the gacha prize popup opened without its gacha screen or the player's data");
        gameObject()->SetActive(false);
        return;
    }
    // The prize was saved with its draw; the popup only shows it.
    const PropRecord prize = screen->RandomProp;
    // OnDisable turns this box on for a bonus draw, so it stays visible while the machine turns
    // and goes away when the next prize opens.
    if (GameObject* extra = ExtraBox.Get()) extra->SetActive(false);
    ShowPicture(prize.Id.value_or(""));
    if (Text* place = PlaceText.Get()) place->text = FoundIn(prize.Id.value_or(""));
    if (EffectsOn())
        if (GameObject* kira = gameObject()->Find("Background/Kira"))
            if (auto* sound = kira->GetComponent<AudioSource>()) sound->Play();
    screen->RefreshData();
    closeRoutine = StartCoroutine(Close());
    if (auto* animator = GetComponent<Animator>()) animator->Play(OpenState);
    if (screen->RandomPropIsNew)
        if (Image* badge = NewPropImage.Get()) badge->gameObject()->SetActive(true);
}

void UIGachaItemPopupBox::ShowPicture(const std::string& id) {
    Image* image = PropImage.Get();
    if (!image) return;
    image->sprite = PropAssets::LoadSprite(PicturePath(id));
    if (!image->sprite) {
        Debug::LogError("the gacha prize " + id + " has no picture");
        return;
    }
    // The native size has to be set first, because the scale below is worked out from the new
    // picture's own dimensions.
    image->SetNativeSize();
    const Vector2 size = image->rectTransform()->sizeDelta;
    const float diagonal = std::hypot(size.x, size.y);
    // Pictures are only ever shrunk, with their proportions kept. A 300 by 400 picture has a
    // diagonal of 500, so a room of 250 would give a scale of 0.5. One that fits, or a room of 0,
    // gives 1, which also undoes the scale of an earlier prize.
    const float fit = PictureRoom > 0 && diagonal > PictureRoom ? PictureRoom / diagonal : 1.0f;
    image->transform().localScale = {fit, fit, 1};
}

std::string UIGachaItemPopupBox::FoundIn(const std::string& id) {
    // The first digit picks the menu and the first two the category: an id starting with "12"
    // gives menu_hair and category_12. Ids that are too short or out of range give an empty text.
    if (id.size() < 2 || id[0] < '0' || id[0] > '4' || id[1] < '0' || id[1] > '9') return "";
    const LocialManager& texts = *Singleton<LocialManager>::Instance();
    return texts.GetLocialFormat("gacha_found_in",
                                 {texts.GetLocialLang(FirstLevelKeys[id[0] - '0']).value_or(""),
                                  texts.GetLocialLang("category_" + id.substr(0, 2)).value_or("")},
                                 "{0} › {1}");
}

Routine UIGachaItemPopupBox::Close() {
    // Input during this first wait is ignored, so a press made as the popup opens doesn't close it
    // unseen.
    co_await Seconds{CloseGuardSeconds};
    for (;;) {
        if (Input::anyKey()) {
            gameObject()->SetActive(false);
            co_return;
        }
        co_await NextFrame{};
    }
}

void UIGachaItemPopupBox::OnDisable() {
    closeRoutine = {};
    if (Image* image = PropImage.Get()) image->sprite = nullptr;
    // OnEnable only ever turns the badge on, so it must be cleared here or it would show on a
    // prize already owned.
    if (Image* badge = NewPropImage.Get()) badge->gameObject()->SetActive(false);
    UIGacha* screen = uiGacha.Get();
    if (!screen) return;
    // Must come before the draws below, since ShowNextPrize does nothing while this is set.
    screen->IsAniming = false;
    // The whole screen going away (a scene load) is no closing by the player.
    if (!screen->gameObject()->activeInHierarchy()) return;
    ChargeBar* bar = screen->ChargeBar.Get();
    // The bonus prize joins the back of the queue, so a video prize already waiting is shown
    // before it.
    if (bar && bar->ChargeFull) {
        if (GameObject* extra = ExtraBox.Get()) {
            extra->SetActive(true);
            if (auto* sound = extra->GetComponent<AudioSource>()) sound->Play();
        }
        // The bonus prize and the emptied bar are one save.
        screen->DrawOptonally(EDrawOption::ExtraReward, [bar](PlayerSave& save) { bar->ResetChargeBar(save); });
    }
    // If the bonus draw has just started the machine, this call does nothing. It is needed when
    // there was no bonus or its save failed, so that waiting prizes still appear.
    screen->ShowNextPrize();
}

void UIGachaItemPopupBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    const Image* badge = NewPropImage.Get();
    out["newPrize"] = badge && badge->gameObject()->activeSelf();
    const UIGacha* screen = uiGacha.Get();
    out["prize"] = screen && screen->RandomProp.Id ? *screen->RandomProp.Id : "";
    out["waitingForTouch"] = IsRunning(closeRoutine);
    const Image* picture = PropImage.Get();
    if (picture) out["pictureScale"] = picture->transform().localScale.x;
}
