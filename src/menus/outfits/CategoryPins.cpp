/*
 * Polls the open category every frame and makes the pin button and the tab marks follow it. The
 * pins themselves live in OutfitPins: a click only changes them there, and the next Update sees
 * the new change count and repaints. Both the polling and the click ignore categories missing from
 * the list fetched in Start.
 */
#include "menus/outfits/CategoryPins.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "character/outfits/OutfitPins.h"
#include "character/outfits/Wardrobe.h"
#include "data/GameScreenState.h"
#include "menus/UIController.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {
void ShowWhile(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}

void CategoryPins::Start() { pinnable = Wardrobe::OutfitCategories(); }

bool CategoryPins::IsPinnable(const std::string& code) const {
    return std::find(pinnable.begin(), pinnable.end(), code) != pinnable.end();
}

void CategoryPins::Update() {
    const GameScreenState* screen = GameScreenState::Current;
    if (!screen) return;
    const std::string open = screen->CategoryCode();
    GameObject* button = PinBtn.Get();
    // The button stands beside the third level, so it shows only while that is fully out.
    const UIController* ui = UIController::Instance;
    // With no slide tween the level counts as fully out.
    const Tween* slide = ui ? ui->ThirMenuTween.Get() : nullptr;
    ShowWhile(button, IsPinnable(open) && (!slide || slide->progress() >= 1));
    // The picture and the marks are read again only after another category opens or a pin changes;
    // the button's visibility above is checked each frame because the slide moves on its own.
    if (open == shownCategory && OutfitPins::Changes() == shownChanges) return;
    shownCategory = open;
    shownChanges = OutfitPins::Changes();
    if (auto* image = button ? button->GetComponent<Image>() : nullptr)
        image->sprite = Sprite::Load(OutfitPins::IsPinned(open) ? "UI/Game/PinBtnOn" : "UI/Game/PinBtn");
    for (std::size_t k = 0; k < Marks.size(); ++k) {
        // A tab's category code is the first-level index followed by the tab's place: FirIndex 4
        // and k 5 give "45". Marks must therefore keep the tab order.
        const std::string code = std::to_string(screen->FirIndex) + std::to_string(k);
        ShowWhile(Marks[k].Get(), IsPinnable(code) && OutfitPins::IsPinned(code));
    }
}

void CategoryPins::OnPinBtnClick() {
    const GameScreenState* screen = GameScreenState::Current;
    if (!screen) return;
    const std::string open = screen->CategoryCode();
    if (!IsPinnable(open)) return;
    OutfitPins::SetPinned(open, !OutfitPins::IsPinned(open));
    MenuSounds::Play("effect_button");
}

void CategoryPins::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    nlohmann::json pinned = nlohmann::json::array();
    for (const std::string& code : pinnable)
        if (OutfitPins::IsPinned(code)) pinned.push_back(code);
    out["Pinned"] = pinned;
}
