// A colour box beside the third level: a scrolling row of swatches for the prop just chosen,
// its colour variants first, then its category's palette. Built each time it is shown and
// emptied each time it is hidden. The eye box holds one such box per eye.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/LumpRes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ToggleGroup;
struct UnitModel;

class ColorBox : public Component {
public:
    // Object template path of a swatch.
    std::string LumpBlueprint;
    // For an eye's box, the side it dyes: "LeftEye" or "RightEye".
    std::string dir;
    Ref<GameObject> lumpContent;
    const Items* dataItems = nullptr;
    Ref<ToggleGroup> group;
    // The prop's colour variants.
    std::vector<LumpRes> colorPath;
    // The category palette; none when the category has none.
    std::optional<std::vector<LumpRes>> colorLump;
    // The number of colour variants, when there is a palette.
    int offset = 0;
    std::string category;
    std::shared_ptr<UnitModel> unit;

    void Initialize();
    // Makes the swatches of one list; `firstIndex` numbers them after those already made.
    void SpawnLumps(const std::vector<LumpRes>& colors, int firstIndex);
    void LumpRespond(bool isOn);
    void EyeLumpRespond(bool isOn);
    // A tap on a swatch's lock: unlock the colour by watching a rewarded video.
    void OnAdBtnClick(GameObject& swatch);
    // Takes the locks off the swatches whose colours are now unlocked.
    void RefreshLocks();

    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The entry a swatch's toggle stands for, and whether it is a variant.
    const LumpRes* EntryOf(const GameObject& toggle, bool& isVariant) const;
    const LumpRes* ChosenEntry(bool& isVariant) const;
    void ChangeColour(const LumpRes& variant);
    void DyeSlot(const LumpRes& colour);
    void DyeEye(const LumpRes& colour);
    void Empty();
};
