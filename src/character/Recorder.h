// Remembers, for one body, which third-level item is selected in each menu category, the
// body's skin colour and the eye model last coloured.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/AssetRecords.h"
#include "data/Models.h"
#include "platform/core/Component.h"

class Recorder : public Component {
public:
    // Menu category code -> position of the selected item in that category's list.
    std::map<std::string, int> SelectedProps;
    ColorLump CurrentLump;
    std::shared_ptr<EyeModel> LastEye;

    // A new entry drops the garments it excludes; an existing one only moves.
    void RecordSelected(const std::string& code, int position);
    void DeleteSelected(const std::string& code);
    // -1 and false when nothing is recorded for the code.
    bool TryGetRecord(const std::string& code, int& position) const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};
