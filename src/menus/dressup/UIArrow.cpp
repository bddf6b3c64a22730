/*
 * Swaps the arrow's normal and pressed pictures between an up set and a down set. Start must have
 * fetched the Image and Button first; until then a swap finds no target and changes nothing. A
 * swap leaves IsUp as it is.
 */
#include "menus/dressup/UIArrow.h"

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void UIArrow::Awake() { Instance = this; }

void UIArrow::OnDestroy() {
    // A newer arrow may already have registered itself, and its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void UIArrow::Start() {
    IsUp = true;
    image = GetComponent<Image>();
    button = GetComponent<Button>();
}

void UIArrow::ChangeSpriteTo(const std::string& dir) {
    if (dir != "up" && dir != "down") return;
    const bool up = dir == "up";
    if (Image* shown = image.Get()) shown->sprite = up ? ArrowUp : ArrowDown;
    // The pressed picture replaces the whole set of state pictures.
    if (Button* control = button.Get()) {
        control->spriteState = SpriteState{};
        control->spriteState.pressedSprite = up ? ArrowUpPressed : ArrowDownPressed;
    }
}

void UIArrow::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsUp"] = IsUp;
}
