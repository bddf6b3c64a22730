// The behaviour of the plain props (brows, mouths, face decorations, socks, ornaments, ...),
// which the other models build on.
#include <algorithm>

#include "character/BodyController.h"
#include "character/ModelSupport.h"
#include "character/Recorder.h"
#include "data/DataManager.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

// A set Color is itself returned as the path, ahead of everything else. ResPath is the fallback
// for a prop that is not gacha, has no Id, or matches no owned entry.
NullableString UnitModel::PicturePath() const {
    if (Color) return Color;
    if (UnlockType != EUnlockType::Gacha || !Id) return ResPath;
    // A gacha prop is drawn in the first colour variant the player owns.
    const DataManager& data = ModelSupport::Data();
    for (const auto& owned : ItemsOf(data.DataUser.OwnedLumpList)) {
        // The match is by substring: an owned id counts when it contains this prop's Id anywhere,
        // so Id "12" is found in "12_3".
        if (!owned.Id || owned.Id->find(*Id) == std::string::npos) continue;
        for (const auto& variant : ItemsOf(data.DataLumps.LumpList))
            if (variant.Id == owned.Id) return variant.ResPath;
        // Only the first owned match is looked up. If LumpList has no entry for it, later owned
        // ones are not tried.
        break;
    }
    return ResPath;
}

void UnitModel::Load(GameObject& body) const {
    GameObject& slot = ModelSupport::CategorySlot(body, Category);
    ModelSupport::Controller().ChangeSprite(PropAssets::LoadSprite(PicturePath()), &slot);
}

void UnitModel::Unload(GameObject& body) const {
    ModelSupport::Controller().ClearSlot(&ModelSupport::CategorySlot(body, Category));
}

void UnitModel::AddToTemplate(Template& tmpl) const {
    auto& list = EnsureList(tmpl.UnitList);
    // Keeps one entry per category: the clone replaces the first entry of this category, or goes
    // to the end of the list.
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry && entry->Category == Category; });
    if (same != list.end()) *same = Clone();
    else list.push_back(Clone());
}

void UnitModel::RemoveFromTemplate(Template& tmpl) const {
    if (!tmpl.UnitList) return;
    auto& list = *tmpl.UnitList;
    // The search goes by category, not by id, so a different prop of the same category is removed
    // too.
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry && entry->Category == Category; });
    if (same != list.end()) list.erase(same);
}

void UnitModel::Record(const std::string& category, int index) const {
    BodyController& controller = ModelSupport::Controller();
    // A missing body and a body without a Recorder end in the same exception.
    auto* recorder = controller.Body ? controller.Body->GetComponent<Recorder>() : nullptr;
    if (!recorder) throw std::logic_error("the current body has no Recorder");
    recorder->RecordSelected(category, index);
}
