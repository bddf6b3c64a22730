// Upper, lower, pants and dress keep their slots consistent: a dress excludes the other three,
// lower and pants exclude each other, and the default undershirt and underpants show whenever
// nothing else covers their slot.
#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/DataManager.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

namespace {
// Paths are relative to the body, and SlotOf throws if a body lacks one.
constexpr const char* UpperSlot = "Clothes/Upper";
constexpr const char* LowerSlot = "Clothes/Lower";
constexpr const char* PantsSlot = "Clothes/Pants";
constexpr const char* DressSlot = "Clothes/Dress";

GameObject& Slot(GameObject& body, const char* path) { return ModelSupport::SlotOf(body, path); }

void Clear(GameObject& body, const char* path) { ModelSupport::Controller().ClearSlot(&Slot(body, path)); }

void ShowInitalUpper(GameObject& body) {
    BodyController& controller = ModelSupport::Controller();
    controller.ChangeSprite(controller.InitalUpper, &Slot(body, UpperSlot));
}

void ShowInitalLower(GameObject& body) {
    BodyController& controller = ModelSupport::Controller();
    controller.ChangeSprite(controller.InitalLower, &Slot(body, LowerSlot));
}

// Keeps a real upper garment in place; only an empty slot, as a dress leaves it, receives the
// undershirt.
void ShowInitalUpperIfBare(GameObject& body) {
    if (!ModelSupport::ShowsSprite(Slot(body, UpperSlot))) ShowInitalUpper(body);
}

const Template& Initial() { return ModelSupport::Controller().InitialTemplate; }
}

void PropDressing::Load(const UpperModel& model, GameObject& body) const {
    // Taking the dress off must come before the new upper is loaded, because that step puts the
    // undershirt in the upper slot and would overwrite it. A default-made DressModel is enough, as
    // its Unload ignores the model.
    if (ModelSupport::ShowsSprite(Slot(body, DressSlot))) DressModel().Unload(body);
    // The cast selects the shared UnitModel overload; without it this method would call itself
    // without end.
    Load(static_cast<const UnitModel&>(model), body);
}

void PropDressing::Unload(const UpperModel&, GameObject& body) const { ShowInitalUpper(body); }

void PropDressing::AddToTemplate(const UpperModel& model, Template& tmpl) const {
    // Only the dress conflicts with an upper, so Lower and Pants are left as they are.
    tmpl.Dress.reset();
    tmpl.Upper = CopyOf(model);
}

// The outfit shares the initial template's model instead of copying it, so an edit in place would
// show in both.
void PropDressing::RemoveFromTemplate(const UpperModel&, Template& tmpl) const { tmpl.Upper = Initial().Upper; }

void PropDressing::Load(const LowerModel& model, GameObject& body) const {
    ShowInitalUpperIfBare(body);
    Clear(body, DressSlot);
    // This shows the underpants in the lower slot and empties the pants slot. The new lower then
    // replaces the underpants, so it has to be loaded last.
    PantsModel().Unload(body);
    Load(static_cast<const UnitModel&>(model), body);
}

void PropDressing::Unload(const LowerModel&, GameObject& body) const { ShowInitalLower(body); }

void PropDressing::AddToTemplate(const LowerModel& model, Template& tmpl) const {
    tmpl.Dress.reset();
    tmpl.Pants.reset();
    tmpl.Lower = CopyOf(model);
}

void PropDressing::RemoveFromTemplate(const LowerModel&, Template& tmpl) const { tmpl.Lower = Initial().Lower; }

void PropDressing::Load(const PantsModel& model, GameObject& body) const {
    ShowInitalUpperIfBare(body);
    Clear(body, DressSlot);
    // Pants have a slot of their own, so the lower slot, underpants included, is emptied beneath
    // them.
    Clear(body, LowerSlot);
    Load(static_cast<const UnitModel&>(model), body);
}

void PropDressing::Unload(const PantsModel&, GameObject& body) const {
    // Load emptied the lower slot, so the underpants must return when the pants go.
    ShowInitalLower(body);
    Clear(body, PantsSlot);
}

void PropDressing::AddToTemplate(const PantsModel& model, Template& tmpl) const {
    tmpl.Dress.reset();
    tmpl.Lower.reset();
    tmpl.Pants = CopyOf(model);
}

void PropDressing::RemoveFromTemplate(const PantsModel&, Template& tmpl) const {
    // AddToTemplate dropped Lower when the pants were put on, so the initial one is restored along
    // with removing Pants.
    tmpl.Lower = Initial().Lower;
    tmpl.Pants.reset();
}

void PropDressing::Load(const DressModel& model, GameObject& body) const {
    // Also removes the undershirt and underpants, which Unload puts back.
    Clear(body, LowerSlot);
    Clear(body, UpperSlot);
    Clear(body, PantsSlot);
    Load(static_cast<const UnitModel&>(model), body);
}

void PropDressing::Unload(const DressModel&, GameObject& body) const {
    ShowInitalUpper(body);
    // After a dress was loaded the pants slot is empty, so the underpants come back. If pants do
    // show, the lower slot is left alone.
    if (!ModelSupport::ShowsSprite(Slot(body, PantsSlot))) {
        ShowInitalLower(body);
        // Only the current body's outfit follows; a display body writes no outfit.
        BodyController& controller = ModelSupport::Controller();
        const auto& initialLower = ModelSupport::Data().InitialTemplate.Lower;
        // Adding the initial lower follows LowerModel's outfit rule, so it also drops Dress and
        // Pants from the outfit.
        if (&body == controller.Body.Get() && initialLower)
            if (auto* decorator = ModelSupport::DecoratorOf(&body)) initialLower->AddToTemplate(decorator->BodyTemplate);
    }
    Clear(body, DressSlot);
}

void PropDressing::AddToTemplate(const DressModel& model, Template& tmpl) const {
    tmpl.Upper.reset();
    tmpl.Lower.reset();
    tmpl.Pants.reset();
    tmpl.Dress = CopyOf(model);
}

void PropDressing::RemoveFromTemplate(const DressModel&, Template& tmpl) const {
    // Load and AddToTemplate took away both halves, so both defaults return; Pants stays unset,
    // since the initial lower fills that role.
    tmpl.Upper = Initial().Upper;
    tmpl.Lower = Initial().Lower;
    tmpl.Dress.reset();
}
