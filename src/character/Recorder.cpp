#include "character/Recorder.h"

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "character/models/ModelSupport.h"
#include "character/models/PropAssets.h"
#include "data/DataManager.h"

namespace {
// The categories a newly selected garment takes off: upper, lower, pants, dress.
const std::vector<const char*>& ExcludedBy(const std::string& code) {
    static const std::map<std::string_view, std::vector<const char*>> excluded = {
        {"20", {"23"}}, {"21", {"22", "23"}}, {"22", {"21", "23"}}, {"23", {"20", "21", "22"}}};
    static const std::vector<const char*> none;
    const auto found = excluded.find(code);
    return found == excluded.end() ? none : found->second;
}
}

void Recorder::Start() {
    CurrentLump = PropAssets::LoadColorLump(std::string(DefaultSkinLump));
    // A copy: the colour box dyes this model, and the initial outfit must never change.
    const auto& initialEye = ModelSupport::Data().InitialTemplate.Eye;
    LastEye = initialEye ? std::static_pointer_cast<EyeModel>(initialEye->Clone()) : nullptr;
    // Brows, eyes, mouth and bangs always show one item as worn.
    for (const char* code : {"01", "02", "03", "10"}) SelectedProps[code] = 0;
}

void Recorder::RecordSelected(const std::string& code, int position) {
    if (auto found = SelectedProps.find(code); found != SelectedProps.end()) {
        found->second = position;
        return;
    }
    SelectedProps.emplace(code, position);
    for (const char* excluded : ExcludedBy(code)) DeleteSelected(excluded);
}

void Recorder::DeleteSelected(const std::string& code) { SelectedProps.erase(code); }

bool Recorder::TryGetRecord(const std::string& code, int& position) const {
    const auto found = SelectedProps.find(code);
    position = found == SelectedProps.end() ? -1 : found->second;
    return found != SelectedProps.end();
}

void Recorder::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["SelectedProps"] = SelectedProps;
    out["CurrentLump"] = CurrentLump.Id.value_or("");
    out["LastEye"] = LastEye ? nlohmann::json(LastEye->Id.value_or("")) : nlohmann::json(nullptr);
}
