#include "character/BodyController.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

// ResPath names the skin's colour lump (an emptied skin has the first one); dyeing the skin
// also colours the arms.
void PropDressing::Load(const SkinModel& model, GameObject& body) const {
    const ColorLump lump = PropAssets::LoadColorLump(model.ResPath ? model.ResPath : NullableString(DefaultSkinLump));
    ModelSupport::Controller().Dye(lump, &ModelSupport::CategorySlot(body, model.Category));
}

void PropDressing::Unload(const SkinModel&, GameObject&) const {}

void PropDressing::AddToTemplate(const SkinModel& model, Template& tmpl) const { tmpl.Skin = CopyOf(model); }

void PropDressing::RemoveFromTemplate(const SkinModel&, Template& tmpl) const { tmpl.Skin = std::make_shared<SkinModel>(); }
