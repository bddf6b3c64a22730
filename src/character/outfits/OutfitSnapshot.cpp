/*
 * Takes, compares and puts back the full state of a dressed body. Of gathers it from the body's
 * BodyDecorator and Recorder and, for the stage, from the controller; Restore writes it to the
 * same places. Models are copied in both directions, so one snapshot can be compared or restored
 * without live changes reaching it.
 */
#include "character/outfits/OutfitSnapshot.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "platform/core/GameObject.h"
#include "platform/io/JsonRecord.h"

namespace {
template <class Model>
std::shared_ptr<Model> Copied(const std::shared_ptr<Model>& model) {
    return model ? CopyOf(*model) : nullptr;
}

// A missing model becomes the text null, so two missing ones compare equal.
std::string TextOf(const BaseModel* model) { return model ? model->ToJson().dump() : "null"; }

Recorder& RecorderOf(GameObject& body) {
    auto* recorder = body.GetComponent<Recorder>();
    if (!recorder) throw std::logic_error(body.name + " has no Recorder");
    return *recorder;
}

BodyDecorator& DecoratorOf(GameObject& body) {
    auto* decorator = ModelSupport::DecoratorOf(&body);
    if (!decorator) throw std::logic_error(body.name + " has no BodyDecorator");
    return *decorator;
}
}

Template DeepCopyOf(const Template& outfit) {
    // This copies the model pointers only, so each is replaced below; a model field added to
    // Template needs its own line here, or both outfits would share it.
    Template copy = outfit;
    if (copy.UnitList)
        for (auto& unit : *copy.UnitList) unit = Copied(unit);
    copy.Skin = Copied(outfit.Skin);
    copy.Eye = Copied(outfit.Eye);
    copy.Bang = Copied(outfit.Bang);
    copy.Back = Copied(outfit.Back);
    copy.Other = Copied(outfit.Other);
    copy.Upper = Copied(outfit.Upper);
    copy.Lower = Copied(outfit.Lower);
    copy.Pants = Copied(outfit.Pants);
    copy.Dress = Copied(outfit.Dress);
    copy.Outer = Copied(outfit.Outer);
    copy.Background = Copied(outfit.Background);
    return copy;
}

OutfitSnapshot OutfitSnapshot::Of(GameObject& body, bool withStage) {
    const Recorder& recorder = RecorderOf(body);
    OutfitSnapshot snapshot{DeepCopyOf(DecoratorOf(body).BodyTemplate),
                            recorder.SelectedProps,
                            Copied(recorder.LastEye),
                            recorder.CurrentLump,
                            withStage,
                            nullptr};
    if (withStage) snapshot.StageBackground = Copied(ModelSupport::Controller().CurrentBackground);
    return snapshot;
}

void OutfitSnapshot::Restore(GameObject& body) const {
    BodyController& controller = ModelSupport::Controller();
    if (controller.Body.Get() != &body) throw std::logic_error("only the current body can be dressed again");
    BodyDecorator& decorator = DecoratorOf(body);
    // Goes first, because the outfit below takes its background from CurrentBackground.
    if (WithStage) {
        GameObject* image = controller.BackgroundTran.Get();
        if (StageBackground && image) StageBackground->Load(*image);
        controller.CurrentBackground = Copied(StageBackground);
        // The other bodies each get a copy of their own; this body is skipped, as its whole
        // template is replaced below.
        for (const auto& each : controller.gameObject()->childList())
            if (auto* other = ModelSupport::DecoratorOf(each.get()); other && other != &decorator)
                other->BodyTemplate.Background = Copied(StageBackground);
    }
    Template outfit = DeepCopyOf(Outfit);
    // Overrides the background stored in Outfit, so undoing a change of clothes leaves the present
    // stage alone.
    outfit.Background = Copied(controller.CurrentBackground);
    decorator.BodyTemplate = outfit.Load(body, nullptr);
    Recorder& recorder = RecorderOf(body);
    // Written after the load, so that the snapshot's records are the ones that remain.
    recorder.SelectedProps = SelectedProps;
    recorder.LastEye = Copied(LastEye);
    recorder.CurrentLump = CurrentLump;
}

bool operator==(const OutfitSnapshot& a, const OutfitSnapshot& b) {
    // Models are compared by their JSON text, since copies never share an address; CurrentLump
    // counts by its Id alone.
    return a.WithStage == b.WithStage && a.SelectedProps == b.SelectedProps && a.CurrentLump.Id == b.CurrentLump.Id &&
           TextOf(a.LastEye.get()) == TextOf(b.LastEye.get()) &&
           TextOf(a.StageBackground.get()) == TextOf(b.StageBackground.get()) &&
           JsonRecord::Write(a.Outfit).dump() == JsonRecord::Write(b.Outfit).dump();
}
