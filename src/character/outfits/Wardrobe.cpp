/*
 * Answers what may be worn in a category, and finds or replaces an outfit's piece there. A
 * two-digit category code leads everywhere: its digits index the two menu levels, and it names
 * either a field of the outfit or, failing that, a UnitList entry whose Category is the slot path
 * of the category's first prop. PieceOf and SetPiece share that lookup, so reading and writing
 * agree on the place. Nothing is kept here between calls.
 */
#include "character/outfits/Wardrobe.h"

#include <algorithm>
#include <stdexcept>

#include "character/models/ModelSupport.h"
#include "data/Availability.h"
#include "data/DataHandler.h"
#include "data/DataManager.h"
#include "data/Streategy.h"

namespace {
// The body slot path of a category's props, as its catalogue entries name it.
std::string SlotPathOf(std::string_view code) {
    // The first prop speaks for the whole category; without one there is no path to compare with,
    // so this throws rather than returning one that matches nothing.
    const auto all = Streategy::SelectAllPropArray(code);
    if (!all || all->empty() || !all->front() || !all->front()->Category)
        throw std::logic_error("the category " + std::string(code) + " has no props");
    return *all->front()->Category;
}

// Reads the code as two decimal digits: "23" is FirItems[2].SecItems[3]. Any other text, or an
// index past either list, gives null, which callers must check.
const SecItem* SecItemOf(std::string_view code) {
    if (code.size() != 2 || code[0] < '0' || code[0] > '9' || code[1] < '0' || code[1] > '9') return nullptr;
    const auto& firItems = ItemsOf(ModelSupport::Data().DataItem.FirItems);
    const std::size_t fir = static_cast<std::size_t>(code[0] - '0'), sec = static_cast<std::size_t>(code[1] - '0');
    if (fir >= firItems.size()) return nullptr;
    const auto& secItems = ItemsOf(firItems[fir].SecItems);
    return sec < secItems.size() ? &secItems[sec] : nullptr;
}

// The single-piece fields by category code; the others live in UnitList.
template <class Outfit, class Visit>
bool WithField(Outfit& outfit, std::string_view code, Visit visit) {
    // The comma runs the visitor and still returns true; the false at the end sends the caller to
    // UnitList. Outfit is a template parameter so that one table serves PieceOf's const outfit and
    // SetPiece's mutable one.
    if (code == Wardrobe::SkinCode) return visit(outfit.Skin), true;
    if (code == Wardrobe::EyeCode) return visit(outfit.Eye), true;
    if (code == Wardrobe::BangsCode) return visit(outfit.Bang), true;
    if (code == Wardrobe::BackHairCode) return visit(outfit.Back), true;
    if (code == Wardrobe::OtherHairCode) return visit(outfit.Other), true;
    if (code == Wardrobe::UpperCode) return visit(outfit.Upper), true;
    if (code == Wardrobe::LowerCode) return visit(outfit.Lower), true;
    if (code == Wardrobe::PantsCode) return visit(outfit.Pants), true;
    if (code == Wardrobe::DressCode) return visit(outfit.Dress), true;
    if (code == Wardrobe::OuterCode) return visit(outfit.Outer), true;
    if (code == Wardrobe::BackgroundCode) return visit(outfit.Background), true;
    return false;
}

}

namespace Wardrobe {
std::vector<std::string> OutfitCategories() {
    std::vector<std::string> codes;
    const auto& firItems = ItemsOf(ModelSupport::Data().DataItem.FirItems);
    // A code has one digit for each level, so entries past the tenth cannot be named and are left
    // out.
    for (std::size_t fir = 0; fir < firItems.size() && fir < 10; ++fir)
        for (std::size_t sec = 0; sec < ItemsOf(firItems[fir].SecItems).size() && sec < 10; ++sec) {
            const std::string code{static_cast<char>('0' + fir), static_cast<char>('0' + sec)};
            const auto props = Streategy::SelectAllPropArray(code);
            if (props && !props->empty() && std::dynamic_pointer_cast<UnitModel>(props->front())) codes.push_back(code);
        }
    return codes;
}

bool KeepsOneChosen(std::string_view normalSprite) {
    for (std::string_view kept : {"skin", "eye", "mouth", "brow", "bangs", "background"})
        if (normalSprite.find(kept) != std::string_view::npos) return true;
    return false;
}

// An unknown code, or a category without a tab picture, counts as one that may be left empty.
bool KeepsOne(std::string_view code) {
    const SecItem* item = SecItemOf(code);
    return item && KeepsOneChosen(item->NormalSprite.value_or(""));
}

bool IsGarment(std::string_view code) { return code == UpperCode || code == LowerCode || code == PantsCode || code == DressCode; }

bool MayWear(const BaseModel& prop) {
    const Availability availability = Availability::OfProp(prop);
    return availability.Listed && !availability.Locked;
}

bool MayUse(const LumpRes& colour) {
    const Availability availability = Availability::OfColour(colour);
    return availability.Listed && !availability.Locked;
}

std::vector<std::shared_ptr<UnitModel>> WearableProps(std::string_view code) {
    std::vector<std::shared_ptr<UnitModel>> wearable;
    // A category without props gives an empty list here, where SlotPathOf throws.
    for (const auto& prop : Streategy::SelectAllPropArray(code).value_or(ModelArray{}))
        if (auto unit = std::dynamic_pointer_cast<UnitModel>(prop); unit && MayWear(*unit)) wearable.push_back(unit);
    return wearable;
}

// Returned by value, so Colours can move the entries out without emptying the menu's own list.
std::vector<LumpRes> Palette(std::string_view code) {
    const SecItem* item = SecItemOf(code);
    return item ? ItemsOf(item->ColorLumps) : std::vector<LumpRes>{};
}

std::vector<Colour> Colours(const UnitModel& prop, std::string_view code) {
    std::vector<Colour> colours;
    const bool isEye = dynamic_cast<const EyeModel*>(&prop) != nullptr;
    if (!isEye)
        for (LumpRes& variant : Streategy::SelectLumps(prop.Id.value_or(""))) colours.push_back({std::move(variant), true});
    // With 2 variants and 8 palette colours a garment offers 10, the variants at 0 and 1; with no
    // variants it offers none, while hair still offers the 8.
    if (isEye || !colours.empty() || dynamic_cast<const HairModel*>(&prop))
        for (LumpRes& colour : Palette(code)) colours.push_back({std::move(colour), false});
    return colours;
}

// Color and ColorType must change together: the path alone does not say whether it is a picture or
// a dye.
void Dye(UnitModel& prop, const Colour& colour) {
    prop.Color = colour.lump.ResPath;
    prop.ColorType = colour.isVariant ? "Sprite" : "ColorLump";
}

// Positions run on through both lists: with 3 prizes, the first prop offered stands at 3. A
// missing id is refused first, as it would equal that of a prop without one.
int MenuPosition(std::string_view code, const NullableString& id) {
    if (!id) return -1;
    const std::vector<PropData> prizes = DataHandler::HandleUserData(SlotPathOf(code));
    for (std::size_t i = 0; i < prizes.size(); ++i)
        if (prizes[i].Id == id) return static_cast<int>(i);
    const ModelArray offered = Streategy::SelectPropArray(code).value_or(ModelArray{});
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (offered[i] && offered[i]->Id == id) return static_cast<int>(prizes.size() + i);
    return -1;
}

std::shared_ptr<UnitModel> PieceOf(const Template& outfit, std::string_view code) {
    std::shared_ptr<UnitModel> piece;
    // A field category ends here even when its field is empty, so UnitList is not searched for it.
    if (WithField(outfit, code, [&piece](const auto& field) { piece = field; })) return piece;
    const std::string slot = SlotPathOf(code);
    for (const auto& unit : ItemsOf(outfit.UnitList))
        if (unit && unit->Category == slot) return unit;
    return nullptr;
}

void SetPiece(Template& outfit, std::string_view code, std::shared_ptr<UnitModel> piece) {
    const bool isField = WithField(outfit, code, [&piece, code](auto& field) {
        using Model = typename std::decay_t<decltype(field)>::element_type;
        // A null piece clears the field; a null result from a real piece means it is of another
        // kind.
        field = std::dynamic_pointer_cast<Model>(piece);
        if (piece && !field)
            throw std::logic_error("prop " + piece->Id.value_or("") + " is not of category " + std::string(code) + "'s kind");
    });
    if (isField) return;
    const std::string slot = SlotPathOf(code);
    auto& list = EnsureList(outfit.UnitList);
    // The slot path finds the entry to replace in place or erase. The new piece's own Category is
    // not compared, so the caller must pass one of this category, or PieceOf will not find it
    // again.
    const auto same = std::find_if(list.begin(), list.end(), [&](const auto& unit) { return unit && unit->Category == slot; });
    if (!piece) {
        if (same != list.end()) list.erase(same);
    } else if (same != list.end()) {
        *same = std::move(piece);
    } else {
        list.push_back(std::move(piece));
    }
}

// Only clashes are refused: an outfit with none of the four garments passes, and a lower with
// pants fails even without an upper.
bool KeepsGarmentRules(const Template& outfit) {
    return !(outfit.Dress && (outfit.Upper || outfit.Lower || outfit.Pants)) && !(outfit.Lower && outfit.Pants);
}
}
