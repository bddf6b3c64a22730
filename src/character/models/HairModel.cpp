/*
 * Puts a hair composition into its category slot and then colours it in one of three ways: with a
 * colour lump, with a picture, or, when no colour is set, with the first palette colour of the
 * menu entry its id points to. The outfit methods keep each hair kind in a field of its own.
 */
#include <stdexcept>

#include "character/BodyController.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/DataManager.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

namespace {
// Returns the field's address so that callers can either fill or reset it. Null means the kind has
// no field, and the callers then do nothing.
std::shared_ptr<HairModel>* FieldOf(Template& tmpl, HairModel::Kind kind) {
    switch (kind) {
        case HairModel::Kind::Bang: return &tmpl.Bang;
        case HairModel::Kind::Back: return &tmpl.Back;
        case HairModel::Kind::Other: return &tmpl.Other;
        case HairModel::Kind::None: break;
    }
    return nullptr;
}

// The category palette: the id's two leading digits index the first- and second-level menus.
const LumpRes& FirstPaletteColour(const NullableString& id, const Items& items) {
    auto digit = [&](std::size_t at) {
        // Checks for an unset or short id before reading the character, so a bad id gives an error
        // that quotes it.
        if (!id || id->size() <= at || (*id)[at] < '0' || (*id)[at] > '9')
            throw std::runtime_error("hair id " + id.value_or("(none)") + " does not begin with its menu code");
        return static_cast<std::size_t>((*id)[at] - '0');
    };
    const auto& firItems = ItemsOf(items.FirItems);
    // Indexes count from zero: an id beginning "12" picks the second first-level item and, within
    // it, the third second-level item.
    const std::size_t fir = digit(0), sec = digit(1);
    if (fir < firItems.size()) {
        const auto& secItems = ItemsOf(firItems[fir].SecItems);
        // The returned reference points into `items`, which must outlive its use. An index out of
        // range or an empty palette falls through to the error below.
        if (sec < secItems.size() && !ItemsOf(secItems[sec].ColorLumps).empty()) return ItemsOf(secItems[sec].ColorLumps).front();
    }
    // The id can be dereferenced here because digit has already thrown for an unset one.
    throw std::runtime_error("no colour palette for hair " + *id);
}
}

void PropDressing::Load(const HairModel& model, GameObject& body) const {
    BodyController& controller = ModelSupport::Controller();
    GameObject& slot = ModelSupport::CategorySlot(body, model.Category);
    controller.ChangeComposition(PropAssets::LoadComposition(model.ResPath), &slot);
    if (model.Color && model.ColorType == "ColorLump") {
        controller.Dye(PropAssets::LoadColorLump(model.Color), &slot);
    } else if (model.Color) {
        // With any ColorType other than "ColorLump", Color is read as the path of a picture, not
        // of a colour record.
        controller.ChangeSprite(PropAssets::LoadSprite(model.Color), &slot);
    } else {
        const LumpRes& first = FirstPaletteColour(model.Id, ModelSupport::Data().DataItem);
        controller.Dye(PropAssets::LoadColorLump(first.ResPath), &slot);
    }
}

void PropDressing::Unload(const HairModel& model, GameObject& body) const {
    // Hair has no default piece to fall back on, so the slot is just reset.
    ModelSupport::Controller().ResetSlot(&ModelSupport::CategorySlot(body, model.Category));
}

void PropDressing::AddToTemplate(const HairModel& model, Template& tmpl) const {
    if (auto* field = FieldOf(tmpl, model.HairKind())) *field = CopyOf(model);
}

void PropDressing::RemoveFromTemplate(const HairModel& model, Template& tmpl) const {
    if (auto* field = FieldOf(tmpl, model.HairKind())) field->reset();
}
