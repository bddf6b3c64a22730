// What the player may wear, category by category, as the menus offer it; and an outfit's piece of
// each category, whichever field or UnitList entry holds it. The random outfit and the outfit
// codes build on it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/LumpRes.h"
#include "data/PlayerRecords.h"

namespace Wardrobe {
inline constexpr std::string_view SkinCode = "00", EyeCode = "02", BangsCode = "10", BackHairCode = "11", OtherHairCode = "12";
inline constexpr std::string_view UpperCode = "20", LowerCode = "21", PantsCode = "22", DressCode = "23", OuterCode = "24";
inline constexpr std::string_view BackgroundCode = "45";

// Every menu category an outfit wears from (all but the decorations), in menu order.
std::vector<std::string> OutfitCategories();
// The categories whose tab picture names skin, eyes, mouth, brows, bangs or the background: one of
// their items always stays chosen.
bool KeepsOneChosen(std::string_view normalSprite);
bool KeepsOne(std::string_view code);
bool IsGarment(std::string_view code);

// The category's props the player may wear now: free ones, bought or unlocked by video, and
// prizes and sign-in props owned; in catalogue order.
std::vector<std::shared_ptr<UnitModel>> WearableProps(std::string_view code);
bool MayWear(const BaseModel& prop);
bool MayUse(const LumpRes& colour);
// One colour the colour box offers for a prop: a variant is a picture of its own, a palette
// colour a dye.
struct Colour {
    LumpRes lump;
    bool isVariant = false;
};
// The colours the colour box offers for the prop, in its order: the prop's variants, then the
// category's palette when the box shows one (hair, or a prop with variants). The eye box offers
// the eye palette for each side.
std::vector<Colour> Colours(const UnitModel& prop, std::string_view code);
// The category's palette, locked colours too (empty when it has none).
std::vector<LumpRes> Palette(std::string_view code);
// Gives the prop the colour as the colour box does.
void Dye(UnitModel& prop, const Colour& colour);

// Where the prop stands in its category's third-level list (prizes first), or -1.
int MenuPosition(std::string_view code, const NullableString& id);

// The outfit's piece of a category (none when nothing is worn there).
std::shared_ptr<UnitModel> PieceOf(const Template& outfit, std::string_view code);
// Puts a piece (none takes it off) into the category's place, leaving the garment rules to the
// caller.
void SetPiece(Template& outfit, std::string_view code, std::shared_ptr<UnitModel> piece);
// No dress with an upper, lower or pants; no lower with pants.
bool KeepsGarmentRules(const Template& outfit);
}
