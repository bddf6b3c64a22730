// Base of the controls: interactable or not, and a target image that shows the pressed
// picture while a pointer holds the control (sprite swap).
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

// Pictures that replace the target image's own for a state. A null pressed or disabled sprite
// means that the state has no picture of its own.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// Derived controls read interactable() and isPressed(); the flags stay private so that each change
// can be followed by ShowState.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Ref<Image> targetGraphic;
    SpriteState spriteState;

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    // Sliding off a held control shows it released, and sliding back shows it pressed again,
    // because leaving clears only inside.
    bool isPressed() const { return pressed && inside; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowState();

    bool isInteractable = true;
    // Not set while the control is not interactable.
    bool pressed = false;
    bool inside = false;
};
