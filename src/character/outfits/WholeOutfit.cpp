/*
 * Loads an outfit on the current body, hands the stage's background to the other bodies, then
 * rebuilds the recorder's chosen places from what the body ended up wearing.
 */
#include "character/outfits/WholeOutfit.h"

#include <stdexcept>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "character/outfits/Wardrobe.h"
#include "platform/core/GameObject.h"

void WearWholeOutfit(const Template& outfit) {
    BodyController& controller = ModelSupport::Controller();
    GameObject* body = controller.Body.Get();
    BodyDecorator* decorator = ModelSupport::DecoratorOf(body);
    auto* recorder = body ? body->GetComponent<Recorder>() : nullptr;
    // Checked before the first change, so a failure leaves body and records as they were.
    if (!decorator || !recorder) throw std::logic_error("no current body to dress");
    decorator->LoadTemplate(outfit);
    for (const auto& each : controller.gameObject()->childList())
        if (auto* other = ModelSupport::DecoratorOf(each.get()); other && other != decorator && controller.CurrentBackground)
            other->BodyTemplate.Background = CopyOf(*controller.CurrentBackground);

    const Template& worn = decorator->BodyTemplate;
    recorder->SelectedProps.clear();
    for (const std::string& code : Wardrobe::OutfitCategories()) {
        const auto piece = Wardrobe::PieceOf(worn, code);
        const int position = piece ? Wardrobe::MenuPosition(code, piece->Id) : -1;
        // Pieces that stand in no menu list get no entry, since -1 is not a place the menus could
        // show as chosen.
        if (position >= 0) recorder->SelectedProps[code] = position;
    }
    // A copy, so the recorder's eye is an object apart from the one worn.
    recorder->LastEye = worn.Eye ? CopyOf(*worn.Eye) : nullptr;
}
