/*
 * Tracks a pointer through two flags, pressed and inside, and shows the result on the target
 * image. Each handler changes the flags and then calls ShowState, which works out the override
 * sprite afresh.
 */
#include "platform/ui/Selectable.h"

#include <nlohmann/json.hpp>

void Selectable::Awake() {
    // Keeps a target that was assigned beforehand.
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Selectable::SetInteractable(bool value) {
    isInteractable = value;
    if (!value) pressed = false;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!isInteractable) return;
    // The press itself counts as inside, without waiting for an enter event.
    pressed = inside = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside = false;
    ShowState();
}

void Selectable::OnDisable() {
    pressed = inside = false;
    ShowState();
}

void Selectable::ShowState() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    // Disabled wins over pressed; a state without a sprite of its own clears the override.
    if (!isInteractable && spriteState.disabledSprite) image->overrideSprite = spriteState.disabledSprite;
    else if (isPressed() && spriteState.pressedSprite) image->overrideSprite = spriteState.pressedSprite;
    else image->overrideSprite = nullptr;
}

void Selectable::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["interactable"] = isInteractable;
    out["pressed"] = isPressed();
}
