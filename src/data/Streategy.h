#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/LumpRes.h"
#include "data/Models.h"

using ModelArray = std::vector<std::shared_ptr<BaseModel>>;

// Turns a menu category code ("00" skin ... "45" background) and an id into catalogue entries.
// Only the 29 exact codes answer; anything else, a lower-case or padded code included, gives
// null. Returned arrays are new, their models the catalogue's own: clone before changing one.
class Streategy {
public:
    // Entries a menu offers outright (Free, Coin and the old free value 5), in list order.
    static std::optional<ModelArray> SelectPropArray(std::string_view category);
    // The entry with exactly this id; null for an unknown code or an id not in the list.
    static std::shared_ptr<BaseModel> SelectProp(std::string_view category, std::string_view Id);
    static std::optional<ModelArray> SelectAllPropArray(std::string_view category);
    // Colour variants: every entry of the catalogue's lumps whose id contains `propId`.
    static std::vector<LumpRes> SelectLumps(std::string_view propId);
};
