#include "character/BodyController.h"
#include "character/CopyOf.h"
#include "character/ModelSupport.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

// ResPath names the skin's colour lump (an emptied skin has the first one); dyeing the skin
// also colours the arms.
void SkinModel::Load(GameObject& body) const {
    const ColorLump lump = PropAssets::LoadColorLump(ResPath ? ResPath : NullableString(DefaultSkinLump));
    ModelSupport::Controller().Dye(lump, &ModelSupport::CategorySlot(body, Category));
}

void SkinModel::Unload(GameObject&) const {}

void SkinModel::AddToTemplate(Template& tmpl) const { tmpl.Skin = CopyOf(*this); }

void SkinModel::RemoveFromTemplate(Template& tmpl) const { tmpl.Skin = std::make_shared<SkinModel>(); }
