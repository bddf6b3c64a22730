// The behaviour of the plain props (brows, mouths, face decorations, socks, ornaments, ...),
// which the other models build on.
#include <algorithm>

#include "character/BodyController.h"
#include "character/Recorder.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/DataManager.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

namespace {
// The picture drawn on the slot: the chosen colour, an owned gacha colour variant, or ResPath.
NullableString PicturePath(const UnitModel& model) {
    if (model.Color) return model.Color;
    if (model.UnlockType != EUnlockType::Gacha || !model.Id) return model.ResPath;
    // A gacha prop is drawn in the first colour variant the player owns.
    const DataManager& data = ModelSupport::Data();
    for (const auto& owned : ItemsOf(data.DataUser.OwnedLumpList)) {
        if (!owned.Id || owned.Id->find(*model.Id) == std::string::npos) continue;
        for (const auto& variant : ItemsOf(data.DataLumps.LumpList))
            if (variant.Id == owned.Id) return variant.ResPath;
        break;
    }
    return model.ResPath;
}
}  // namespace

void PropDressing::Load(const UnitModel& model, GameObject& body) const {
    GameObject& slot = ModelSupport::CategorySlot(body, model.Category);
    ModelSupport::Controller().ChangeSprite(PropAssets::LoadSprite(PicturePath(model)), &slot);
}

void PropDressing::Unload(const UnitModel& model, GameObject& body) const {
    ModelSupport::Controller().ClearSlot(&ModelSupport::CategorySlot(body, model.Category));
}

void PropDressing::AddToTemplate(const UnitModel& model, Template& tmpl) const {
    auto& list = EnsureList(tmpl.UnitList);
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry && entry->Category == model.Category; });
    if (same != list.end()) *same = model.Clone();
    else list.push_back(model.Clone());
}

void PropDressing::RemoveFromTemplate(const UnitModel& model, Template& tmpl) const {
    if (!tmpl.UnitList) return;
    auto& list = *tmpl.UnitList;
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry && entry->Category == model.Category; });
    if (same != list.end()) list.erase(same);
}

void PropDressing::Record(const UnitModel&, const std::string& category, int index) const {
    BodyController& controller = ModelSupport::Controller();
    auto* recorder = controller.Body ? controller.Body->GetComponent<Recorder>() : nullptr;
    if (!recorder) throw std::logic_error("the current body has no Recorder");
    recorder->RecordSelected(category, index);
}
