// On every body: a press takes hold of the body (one object is held at a time), brings it to
// the front, makes it the current body, frames it and offers the trash while two or more bodies
// stand; a drag moves it under the finger; the release lets go.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

class Tween;

class InteractionController : public Component, public IDragHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<GameObject> ColorBoxParent;
    Ref<Tween> DeleteTriggerAnim;
    bool Locked = false;

    void OnDrag(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // True when any colour box is open.
    bool AnyColorBoxEnabled() const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    // A held object that goes away (replaced, cleared, destroyed) lets go as a release would.
    void OnDestroy() override;
    // Takes the hold for this component; false when another one holds an object.
    bool TakeHold();
    // Lets go of the hold if this component has it; true when it had.
    bool DropHold();
    // The trash reacts to the pressing finger only; a target slides it in for that finger to
    // drop the target on, none withdraws it.
    void OfferTrash(int pointerId, GameObject* target);
    // Slides the trash out. Only the holding finger's own drop, which the trash hears of right
    // after the release, may still delete there.
    void HideTrash(bool dropping);
    // The steps of a release that apply however the hold ends.
    virtual void LetGo(bool dropping);
};
