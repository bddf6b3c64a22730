// Owns the bodies' slots and colouring rules, knows the current body, and scales, turns,
// removes and moves bodies. Its object's children are the bodies; the game scene keeps it across
// scene loads, the start screen's doll has one of its own.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "character/models/PropAssets.h"
#include "data/PlayerRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BodyController : public Component {
public:
    static inline BodyController* Instance = nullptr;

    Ref<GameObject> BackgroundTran;
    Template InitialTemplate;
    std::shared_ptr<BackgroundModel> CurrentBackground;
    Ref<GameObject> Body;
    std::shared_ptr<Sprite> InitalUpper;
    std::shared_ptr<Sprite> InitalLower;

    // Slots of the current body.
    GameObject* UpperTran() const;
    GameObject* LowerTran() const;
    GameObject* PantsTran() const;
    GameObject* DressTran() const;
    GameObject* OuterTran() const;
    GameObject* EyeTran() const;
    // Dress, upper, lower and pants, in that order.
    std::array<GameObject*, 4> Garment() const;
    // The current body's skin colour.
    const ColorLump& CurrentLump() const;

    // Slot operations; a null slot means the slot of the category open in the prop menu.
    void ChangeSprite(std::shared_ptr<Sprite> sprite, GameObject* slot = nullptr);
    void ChangeComposition(const SpriteList& composition, GameObject* slot = nullptr);
    void ChangeEyeComposition(const SpriteList& composition, std::string_view side, GameObject* slot = nullptr);
    void ClearSlot(GameObject* slot = nullptr);
    void ResetSlot(GameObject* slot = nullptr);
    void ResetColor(GameObject* slot = nullptr);
    void Dye(const ColorLump& lump, GameObject* slot = nullptr);
    void DyeEye(const EyeColorLump& lump, std::string_view side, GameObject* slot = nullptr);

    // Gestures reach the current body only between these two calls.
    void SubscribeFingerEvent();
    void UnsubscribeFingerEvent();
    // Pinch distance change in pixels (positive when the fingers spread), twist in degrees.
    void OnPinch(float delta);
    void OnTwist(float degrees);

    // Removes the body (the current one when none is given); the first body always stays.
    void RemoveBody(GameObject* body = nullptr);
    void MoveBody(int direction);

    void OnApplicationFocus(bool hasFocus) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameObject& SlotOrMenuSlot(GameObject* slot) const;
    GameObject* CurrentSlot(std::string_view path) const;

    bool fingerEventsOn = false;
};
