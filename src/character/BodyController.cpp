/*
 * Changes pictures and colours on the slots of a body, and applies gestures, removal and saving to
 * the current one. Slot operations first go through SlotOrMenuSlot, which settles whether the
 * caller's slot or the open menu category's is meant. Gestures arrive through listeners added in
 * Awake and take effect only while fingerEventsOn is set. The list of bodies belongs to
 * GameScreenState, so removing and moving bodies does nothing without a game screen.
 */
#include "character/BodyController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/models/ModelSupport.h"
#include "data/DataManager.h"
#include "data/GameScreenState.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

using ModelSupport::RendererOf;

namespace {
// Gestures stay inside these scales, exclusive: a step that would reach one is ignored.
constexpr float MinScale = 0.3f;
constexpr float MaxScale = 1.0f;
constexpr float PinchDivisor = 25.0f;
// A twist of 10 degrees turns the body by 5.
constexpr float TwistFactor = 0.5f;
constexpr float MoveStep = 1.3f;

void Tint(GameObject& parent, std::string_view child, Color color) {
    RendererOf(ModelSupport::SlotOf(parent, child)).color = color;
}
}

void BodyController::Awake() {
    Instance = this;
    InitialTemplate = ModelSupport::Data().InitialTemplate;
    CurrentBackground = InitialTemplate.Background;
    // The gesture events outlive every scene: each body's listeners go with it.
    Gestures::onPinch().AddListener(*this, [this](float delta) { OnPinch(delta); });
    Gestures::onTwist().AddListener(*this, [this](float degrees) { OnTwist(degrees); });
}

// A newer controller may have taken over Instance in its Awake; only the one still registered
// clears it.
void BodyController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Paths are relative to the body. The result is null when there is no current body, so callers of
// the slot getters have to check it.
GameObject* BodyController::CurrentSlot(std::string_view path) const { return Body ? Body->Find(path) : nullptr; }
GameObject* BodyController::UpperTran() const { return CurrentSlot("Clothes/Upper"); }
GameObject* BodyController::LowerTran() const { return CurrentSlot("Clothes/Lower"); }
GameObject* BodyController::PantsTran() const { return CurrentSlot("Clothes/Pants"); }
GameObject* BodyController::DressTran() const { return CurrentSlot("Clothes/Dress"); }
GameObject* BodyController::OuterTran() const { return CurrentSlot("Clothes/Outer"); }
GameObject* BodyController::EyeTran() const { return CurrentSlot("Faces/Eye"); }

std::array<GameObject*, 4> BodyController::Garment() const { return {DressTran(), UpperTran(), LowerTran(), PantsTran()}; }

// Returns a reference into the Recorder, so there is no empty answer to give: a missing body or
// Recorder throws.
const ColorLump& BodyController::CurrentLump() const {
    auto* recorder = Body ? Body->GetComponent<Recorder>() : nullptr;
    if (!recorder) throw std::logic_error("the current body has no Recorder");
    return recorder->CurrentLump;
}

// Null is not an error here but a request for the menu's slot. A null from a getter such as
// UpperTran, passed on to a slot operation, therefore also lands on the open category. Callers get
// a valid slot or an exception.
GameObject& BodyController::SlotOrMenuSlot(GameObject* slot) const {
    if (slot) return *slot;
    if (!Body) throw std::logic_error("no current body for the menu slot");
    if (!GameScreenState::Current) throw std::logic_error("no game screen for the menu slot");
    GameObject* menuSlot = GameScreenState::Current->MenuSlot(*Body);
    if (!menuSlot) throw std::runtime_error("no body slot for menu category " + GameScreenState::Current->CategoryCode());
    return *menuSlot;
}

void BodyController::ChangeSprite(std::shared_ptr<Sprite> sprite, GameObject* slot) {
    RendererOf(SlotOrMenuSlot(slot)).sprite = std::move(sprite);
}

// Picture i goes to child i. Children past the end of the list are emptied, so with two pictures
// for three layers the third shows none and nothing stays from the previous item; surplus pictures
// are ignored.
void BodyController::ChangeComposition(const SpriteList& composition, GameObject* slot) {
    GameObject& target = SlotOrMenuSlot(slot);
    for (int i = 0; i < target.childCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        RendererOf(*target.GetChild(i)).sprite = index < composition.size() ? composition[index] : nullptr;
    }
}

void BodyController::ChangeEyeComposition(const SpriteList& composition, std::string_view side, GameObject* slot) {
    GameObject& eye = ModelSupport::SlotOf(SlotOrMenuSlot(slot), side);
    // Checked before the loop, so a list that is too short throws with the eye unchanged. Surplus
    // pictures are ignored.
    if (composition.size() < static_cast<std::size_t>(eye.childCount()))
        throw std::runtime_error("eye composition for " + eye.name + " has " + std::to_string(composition.size()) +
                                 " pictures for " + std::to_string(eye.childCount()) + " layers");
    for (int i = 0; i < eye.childCount(); ++i) RendererOf(*eye.GetChild(i)).sprite = composition[static_cast<std::size_t>(i)];
}

void BodyController::ClearSlot(GameObject* slot) { RendererOf(SlotOrMenuSlot(slot)).sprite = nullptr; }

void BodyController::ResetSlot(GameObject* slot) {
    for (SpriteRenderer* renderer : SlotOrMenuSlot(slot).GetComponentsInChildren<SpriteRenderer>()) {
        renderer->sprite = nullptr;
        const std::string& name = renderer->gameObject()->name;
        const GameObject* parent = renderer->gameObject()->parent();
        const bool inEye = parent && parent->name.find("Eye") != std::string::npos;
        // The search is case-sensitive, so "Line" does not match inside "Subline". Line art goes
        // back to black except directly under a parent with "Eye" in its name, where it goes to
        // white; layers with other names keep their colour.
        if (name.find("Base") != std::string::npos || name.find("Subline") != std::string::npos) renderer->color = Color::White();
        else if (name.find("Line") != std::string::npos) renderer->color = inEye ? Color::White() : Color::Black();
    }
}

// A layer that is missing or has no renderer is skipped, so slots without these layers can be
// passed.
void BodyController::ResetColor(GameObject* slot) {
    GameObject& target = SlotOrMenuSlot(slot);
    for (const char* layer : {"Base", "Subline"})
        if (GameObject* child = target.Find(layer))
            if (auto* renderer = child->GetComponent<SpriteRenderer>()) renderer->color = Color::Clear();
}

// Tints the slot's Base and Subline layers. A slot named Skin also records the colour for
// CurrentLump and passes it on to the other parts that must follow the skin.
void BodyController::Dye(const ColorLump& lump, GameObject* slot) {
    GameObject& target = SlotOrMenuSlot(slot);
    const bool isSkin = target.name == "Skin";
    if (isSkin) {
        auto* recorder = Body ? Body->GetComponent<Recorder>() : nullptr;
        if (recorder) recorder->CurrentLump = lump;
    }
    Tint(target, "Base", PropAssets::ToColor(lump.Basic));
    Tint(target, "Subline", PropAssets::ToColor(lump.Line));
    if (isSkin) {
        // The outer wear's arms always have the skin's colour.
        GameObject* body = target.parent() ? target.parent()->parent() : nullptr;
        // The body is found by going up two parents from the slot, so a skin slot must sit exactly
        // two levels below it.
        if (!body) throw std::runtime_error("skin slot outside a body");
        GameObject& pose = ModelSupport::SlotOf(*body, "Clothes/Outer/Pose");
        Tint(pose, "Base", PropAssets::ToColor(lump.Basic));
        Tint(pose, "Subline", PropAssets::ToColor(lump.Line));
        // Brows are drawn light, to stand out from the darkest skin; a skin's Shade darkens
        // them as far as it needs for them to stand out from it.
        RendererOf(ModelSupport::SlotOf(*body, "Faces/Brow")).color = PropAssets::ToColor(lump.Shade);
    } else if (target.name == "Bangs" || target.name == "Other") {
        // A recoloured whole picture on the slot itself would hide the dyed layers.
        RendererOf(target).sprite = nullptr;
    }
}

void BodyController::DyeEye(const EyeColorLump& lump, std::string_view side, GameObject* slot) {
    GameObject& eye = ModelSupport::SlotOf(SlotOrMenuSlot(slot), side);
    Tint(eye, "Base1", PropAssets::ToColor(lump.Base1));
    Tint(eye, "Base2", PropAssets::ToColor(lump.Base2));
    Tint(eye, "Subline1", PropAssets::ToColor(lump.Subline1));
    Tint(eye, "Subline2", PropAssets::ToColor(lump.Subline2));
}

// The listeners stay registered from Awake on; these two calls only switch whether their events
// are used.
void BodyController::SubscribeFingerEvent() { fingerEventsOn = true; }
void BodyController::UnsubscribeFingerEvent() { fingerEventsOn = false; }

void BodyController::OnPinch(float delta) {
    if (!fingerEventsOn || !Body || delta == 0) return;
    Vector3& scale = Body->transform.localScale;
    // Scaled by frame time: a change of 50 pixels in a frame of 0.02 s gives 0.02 * 50 / 25 =
    // 0.04.
    const float step = Time::deltaTime * std::abs(delta) / PinchDivisor;
    // Pinching in checks only the lower limit, pinching out only the upper.
    const bool pinchIn = delta < 0;
    // The step is dropped whole, not shortened to fit: at 0.32 a step of 0.04 inwards would reach
    // 0.28, so the scale stays 0.32.
    if (pinchIn ? scale.x - step <= MinScale : scale.x + step >= MaxScale) return;
    const float signedStep = pinchIn ? -step : step;
    // Only x was tested against the limits; y takes the same step, so the two must start equal for
    // the limits to hold for both.
    scale = {scale.x + signedStep, scale.y + signedStep, 1};
}

void BodyController::OnTwist(float degrees) {
    if (!fingerEventsOn || !Body) return;
    Body->transform.localRotation += degrees * TwistFactor;
}

void BodyController::RemoveBody(GameObject* body) {
    GameObject* removed = body ? body : Body.Get();
    if (!GameScreenState::Current || !removed) return;
    auto& bodies = GameScreenState::Current->BodyList;
    const auto found = std::find(bodies.begin(), bodies.end(), removed);
    // An unknown body is refused as well as the first one, so the list is never left empty by a
    // removal.
    if (found == bodies.end() || found == bodies.begin()) return;
    // Bodies after the removed one close the gap in drawing order: with orders 0, 1 and 2,
    // removing the middle one brings the last to 1. This runs before the erase, which invalidates
    // the iterators.
    for (auto later = found + 1; later != bodies.end(); ++later)
        if (auto* group = (*later) ? (*later)->GetComponent<SortingGroup>() : nullptr) group->sortingOrder -= 1;
    bodies.erase(found);
    GameObject::Destroy(removed);
    // The last body in the list becomes current, even when the one removed was not the current
    // one.
    Body = bodies.back();
}

// Shifts every body in the list by 1.3 units per direction step, so 1 followed by -1 brings them
// back.
void BodyController::MoveBody(int direction) {
    if (!GameScreenState::Current) return;
    for (auto& body : GameScreenState::Current->BodyList)
        if (body) body->transform.localPosition.y += static_cast<float>(direction) * MoveStep;
}

// Losing focus is the moment the current outfit is saved as the last one; gaining it does nothing.
void BodyController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    auto* decorator = ModelSupport::DecoratorOf(Body.Get());
    if (!decorator) return;
    // Before its start the body holds an empty outfit, which would wipe the last one.
    if (!decorator->IsDressed()) {
        Debug::LogWarning("the last outfit is not saved: the current body is not dressed yet");
        return;
    }
    ModelSupport::Data().SaveLateTemplate(decorator->BodyTemplate);
}

void BodyController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Body"] = Body ? nlohmann::json(Body->name) : nlohmann::json(nullptr);
    out["CurrentBackground"] =
        CurrentBackground ? nlohmann::json(CurrentBackground->ResPath.value_or("")) : nlohmann::json(nullptr);
    out["fingerEvents"] = fingerEventsOn;
}
