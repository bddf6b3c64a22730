// Upper, lower, pants and dress keep their slots consistent: a dress excludes the other three,
// lower and pants exclude each other, and the default undershirt and underpants show whenever
// nothing else covers their slot.
#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/CopyOf.h"
#include "character/ModelSupport.h"
#include "data/DataManager.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

namespace {
constexpr const char* UpperSlot = "Clothes/Upper";
constexpr const char* LowerSlot = "Clothes/Lower";
constexpr const char* PantsSlot = "Clothes/Pants";
constexpr const char* DressSlot = "Clothes/Dress";

GameObject& Slot(GameObject& body, const char* path) { return ModelSupport::SlotOf(body, path); }

void Clear(GameObject& body, const char* path) { ModelSupport::Controller().ClearSlot(&Slot(body, path)); }

// Writes into the same slot a worn upper uses, so it replaces that upper and a later Load replaces
// it in turn.
void ShowInitalUpper(GameObject& body) {
    BodyController& controller = ModelSupport::Controller();
    controller.ChangeSprite(controller.InitalUpper, &Slot(body, UpperSlot));
}

void ShowInitalLower(GameObject& body) {
    BodyController& controller = ModelSupport::Controller();
    controller.ChangeSprite(controller.InitalLower, &Slot(body, LowerSlot));
}

// A dress empties the upper slot, so a lower or pants put on in its place must bring the
// undershirt back; an upper already showing is kept.
void ShowInitalUpperIfBare(GameObject& body) {
    if (!ModelSupport::ShowsSprite(Slot(body, UpperSlot))) ShowInitalUpper(body);
}

const Template& Initial() { return ModelSupport::Controller().InitialTemplate; }
}

void UpperModel::Load(GameObject& body) const {
    // Unloading the dress puts the undershirt in the upper slot, so it must come before this upper
    // is drawn there. A default-constructed DressModel will do, because Unload reads none of its
    // own fields.
    if (ModelSupport::ShowsSprite(Slot(body, DressSlot))) DressModel().Unload(body);
    UnitModel::Load(body);
}

void UpperModel::Unload(GameObject& body) const { ShowInitalUpper(body); }

void UpperModel::AddToTemplate(Template& tmpl) const {
    // Only the dress goes: an upper can be worn with a lower or with pants.
    tmpl.Dress.reset();
    tmpl.Upper = CopyOf(*this);
}

// The outfit then shares the initial outfit's own model, not a copy, so that piece must not be
// changed through the outfit.
void UpperModel::RemoveFromTemplate(Template& tmpl) const { tmpl.Upper = Initial().Upper; }

void LowerModel::Load(GameObject& body) const {
    ShowInitalUpperIfBare(body);
    Clear(body, DressSlot);
    // This shows the default underpants in the lower slot as well as clearing the pants. It has to
    // run before the Load below, or the underpants would overwrite the new lower.
    PantsModel().Unload(body);
    UnitModel::Load(body);
}

void LowerModel::Unload(GameObject& body) const { ShowInitalLower(body); }

void LowerModel::AddToTemplate(Template& tmpl) const {
    tmpl.Dress.reset();
    tmpl.Pants.reset();
    tmpl.Lower = CopyOf(*this);
}

void LowerModel::RemoveFromTemplate(Template& tmpl) const { tmpl.Lower = Initial().Lower; }

void PantsModel::Load(GameObject& body) const {
    ShowInitalUpperIfBare(body);
    Clear(body, DressSlot);
    // Pants cover the lower slot, so even the default underpants are cleared.
    Clear(body, LowerSlot);
    UnitModel::Load(body);
}

void PantsModel::Unload(GameObject& body) const {
    ShowInitalLower(body);
    Clear(body, PantsSlot);
}

void PantsModel::AddToTemplate(Template& tmpl) const {
    tmpl.Dress.reset();
    tmpl.Lower.reset();
    tmpl.Pants = CopyOf(*this);
}

void PantsModel::RemoveFromTemplate(Template& tmpl) const {
    // Putting the pants on reset Lower, so taking them off has to restore it, to match the
    // underpants that Unload shows.
    tmpl.Lower = Initial().Lower;
    tmpl.Pants.reset();
}

void DressModel::Load(GameObject& body) const {
    // The default undershirt and underpants sit in these same slots, so clearing them removes the
    // defaults too.
    Clear(body, LowerSlot);
    Clear(body, UpperSlot);
    Clear(body, PantsSlot);
    UnitModel::Load(body);
}

void DressModel::Unload(GameObject& body) const {
    ShowInitalUpper(body);
    // Pants still showing already cover the lower slot, so neither the underpants nor the outfit's
    // Lower is touched then.
    if (!ModelSupport::ShowsSprite(Slot(body, PantsSlot))) {
        ShowInitalLower(body);
        // Only the current body's outfit follows; a display body writes no outfit.
        BodyController& controller = ModelSupport::Controller();
        // An upper worn over a dress relies on this: the dress had reset Lower, and
        // UpperModel::AddToTemplate does not fill it. LowerModel::AddToTemplate stores a copy of
        // the initial lower and also drops Dress and Pants from the outfit.
        const auto& initialLower = ModelSupport::Data().InitialTemplate.Lower;
        if (&body == controller.Body.Get() && initialLower)
            if (auto* decorator = ModelSupport::DecoratorOf(&body)) initialLower->AddToTemplate(decorator->BodyTemplate);
    }
    Clear(body, DressSlot);
}

void DressModel::AddToTemplate(Template& tmpl) const {
    tmpl.Upper.reset();
    tmpl.Lower.reset();
    tmpl.Pants.reset();
    tmpl.Dress = CopyOf(*this);
}

void DressModel::RemoveFromTemplate(Template& tmpl) const {
    tmpl.Upper = Initial().Upper;
    tmpl.Lower = Initial().Lower;
    tmpl.Dress.reset();
}
