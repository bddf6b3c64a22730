/*
 * Lets a driver command dress or undress the current body by prop id. Find turns the id into a
 * model, the body and that body's live outfit, or throws a DriverError. Each command then changes
 * both what is drawn and the outfit record, which have to stay in step.
 */
#include "character/CharacterCommands.h"

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/outfits/OutfitStep.h"
#include "data/Streategy.h"
#include "platform/driver/Commands.h"

using json = nlohmann::json;

namespace {
// The outfit is a reference into the body's decorator, so writes through it change the live
// outfit; it is valid only while that body exists.
struct Dressing {
    std::shared_ptr<UnitModel> model;
    GameObject& body;
    Template& outfit;
};

// The catalogue prop by id (its first two characters are its menu code) and the current body.
Dressing Find(const DriverArgs& args) {
    const std::string& id = args.Word(0, "a prop id");
    if (!BodyController::Instance || !BodyController::Instance->Body)
        throw DriverError("no body on the stage: the game scene \"Main\" is not running");
    // The cast yields null for a catalogue entry that is not a UnitModel, so it ends in the same
    // error as an unknown id.
    auto model = std::dynamic_pointer_cast<UnitModel>(Streategy::SelectProp(id.substr(0, 2), id));
    if (!model) throw DriverError("no wearable prop with id " + id);
    GameObject& body = *BodyController::Instance->Body;
    auto* decorator = body.GetComponent<BodyDecorator>();
    if (!decorator) throw DriverError("the current body has no outfit");
    return {std::move(model), body, decorator->BodyTemplate};
}

// Each is one step of the body's history, as the menu's taps are.
json Wear(const DriverArgs& args) {
    Dressing d = Find(args);
    auto background = std::dynamic_pointer_cast<BackgroundModel>(d.model);
    OutfitStep step(background ? OutfitStep::Reach::Stage : OutfitStep::Reach::Body);
    if (background) {
        if (!BodyController::Instance->BackgroundTran) throw DriverError("no background image on the stage");
        // A background belongs to the stage, not the body, so it draws into the controller's image
        // and becomes CurrentBackground.
        background->Load(*BodyController::Instance->BackgroundTran);
        background->AddToAllTemplate();
        BodyController::Instance->CurrentBackground = background;
    } else {
        d.model->AddToTemplate(d.outfit);
        d.model->Load(d.body);
    }
    return {{"body", d.body.name}};
}

json TakeOff(const DriverArgs& args) {
    Dressing d = Find(args);
    OutfitStep step;
    d.model->Unload(d.body);
    d.model->RemoveFromTemplate(d.outfit);
    return {{"body", d.body.name}};
}
}

void RegisterCharacterCommands(CommandRegistry& commands) {
    commands.Add("wear", Wear);
    commands.Add("take-off", TakeOff);
}
