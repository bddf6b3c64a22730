#include "character/outfits/OutfitStep.h"

#include <exception>
#include <string>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/models/ModelSupport.h"
#include "character/outfits/OutfitHistory.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

OutfitStep::OutfitStep(Reach reach) {
    if (openSteps++ > 0) return;
    OutfitHistory* history = OutfitHistory::OfCurrentBody();
    const BodyDecorator* decorator = history ? ModelSupport::DecoratorOf(history->gameObject()) : nullptr;
    // A body that has not started yet wears nothing that could be given back.
    if (!decorator || !decorator->IsDressed()) return;
    body = history->gameObject();
    before = OutfitSnapshot::Of(*body, reach == Reach::Stage);
}

OutfitStep::~OutfitStep() {
    --openSteps;
    GameObject* acted = body.Get();
    auto* history = acted ? acted->GetComponent<OutfitHistory>() : nullptr;
    if (!history || !before) return;
    // Also when the action failed half-way: what it changed can still be undone.
    try {
        if (OutfitSnapshot::Of(*acted, before->WithStage) == *before) return;
        history->Record(std::move(*before));
    } catch (const std::exception& error) {
        Debug::LogError(std::string("the outfit change could not be kept for undoing: ") + error.what());
    }
}
