#include "character/outfits/RandomOutfit.h"

#include <memory>
#include <string>
#include <vector>

#include "character/outfits/Wardrobe.h"
#include "platform/core/Random.h"

namespace {
using Wardrobe::LowerCode, Wardrobe::PantsCode;

bool Happens(int percent) { return Random::Range(0, 100) < percent; }

template <class Item>
const Item& OneOf(const std::vector<Item>& items) {
    return items[static_cast<std::size_t>(Random::Range(0, static_cast<int>(items.size())))];
}

int ChanceOf(std::string_view code) {
    for (const RandomOutfit::Chance& chance : RandomOutfit::WornChances)
        if (chance.code == code) return chance.percent;
    return 0;
}

std::vector<Wardrobe::Colour> UsableColours(const UnitModel& prop, std::string_view code) {
    std::vector<Wardrobe::Colour> colours = Wardrobe::Colours(prop, code);
    std::erase_if(colours, [](const Wardrobe::Colour& colour) { return !Wardrobe::MayUse(colour.lump); });
    return colours;
}

// A new copy of the prop in a random one of its colours, or in its own.
std::shared_ptr<UnitModel> Dressed(const UnitModel& prop, std::string_view code) {
    std::shared_ptr<UnitModel> piece = prop.Clone();
    const std::vector<Wardrobe::Colour> colours = UsableColours(prop, code);
    if (colours.empty() || !Happens(RandomOutfit::NewColourPercent)) return piece;
    if (auto* eye = dynamic_cast<EyeModel*>(piece.get())) {
        if (eye->SingleColor) return piece;
        eye->LeftColor = OneOf(colours).lump.ResPath;
        eye->RightColor = Happens(RandomOutfit::OddEyesPercent) ? OneOf(colours).lump.ResPath : eye->LeftColor;
    } else {
        Wardrobe::Dye(*piece, OneOf(colours));
    }
    return piece;
}

// A random piece of the category, none when the player may wear nothing there.
std::shared_ptr<UnitModel> Drawn(std::string_view code) {
    const auto props = Wardrobe::WearableProps(code);
    return props.empty() ? nullptr : Dressed(*OneOf(props), code);
}

// The back and other hair take the bangs' dye where their palette has it, so the hair is one colour.
void MatchHair(Template& outfit, const std::function<bool(std::string_view)>& pinned) {
    if (!outfit.Bang || pinned(Wardrobe::BangsCode)) return;
    for (std::string_view code : {Wardrobe::BackHairCode, Wardrobe::OtherHairCode}) {
        const auto piece = Wardrobe::PieceOf(outfit, code);
        if (!piece || pinned(code)) continue;
        piece->Color.reset();
        piece->ColorType.reset();
        if (outfit.Bang->ColorType != "ColorLump") continue;
        for (const Wardrobe::Colour& colour : UsableColours(*piece, code))
            if (!colour.isVariant && colour.lump.ResPath == outfit.Bang->Color) Wardrobe::Dye(*piece, colour);
    }
}

// A dress, or an upper with a lower or pants. While a garment category is pinned, what is worn
// says which of the two it is.
void DrawGarments(Template& outfit, const Template& worn, const std::function<bool(std::string_view)>& pinned) {
    auto pinnedOrDrawn = [&](std::string_view code) {
        Wardrobe::SetPiece(outfit, code, pinned(code) ? Wardrobe::PieceOf(worn, code) : Drawn(code));
    };
    const bool anyPinned = pinned(Wardrobe::UpperCode) || pinned(LowerCode) || pinned(PantsCode) || pinned(Wardrobe::DressCode);
    const bool dress = anyPinned ? worn.Dress != nullptr : Happens(RandomOutfit::DressPercent);
    if (dress) {
        pinnedOrDrawn(Wardrobe::DressCode);
        if (outfit.Dress) return;
    }
    pinnedOrDrawn(Wardrobe::UpperCode);
    bool bottomKept = false;
    for (std::string_view code : {LowerCode, PantsCode})
        if (pinned(code)) {
            Wardrobe::SetPiece(outfit, code, Wardrobe::PieceOf(worn, code));
            bottomKept = bottomKept || Wardrobe::PieceOf(outfit, code);
        }
    if (bottomKept) return;
    struct Bottom {
        std::string_view code;
        std::shared_ptr<UnitModel> prop;
    };
    std::vector<Bottom> bottoms;
    for (std::string_view code : {LowerCode, PantsCode})
        if (!pinned(code))
            for (auto& prop : Wardrobe::WearableProps(code)) bottoms.push_back({code, std::move(prop)});
    if (bottoms.empty()) return;
    const Bottom& bottom = OneOf(bottoms);
    Wardrobe::SetPiece(outfit, bottom.code, Dressed(*bottom.prop, bottom.code));
}
}

namespace RandomOutfit {
Template Roll(const Template& worn, const std::function<bool(std::string_view)>& pinned) {
    Template outfit;
    for (const std::string& code : Wardrobe::OutfitCategories()) {
        if (Wardrobe::IsGarment(code)) continue;
        std::shared_ptr<UnitModel> piece;
        if (pinned(code)) piece = Wardrobe::PieceOf(worn, code);
        else if (Wardrobe::KeepsOne(code)) piece = Drawn(code);
        else if (Happens(ChanceOf(code))) piece = Drawn(code);
        // A category that keeps one keeps the piece worn when the player may wear none of it.
        if (!piece && Wardrobe::KeepsOne(code)) piece = Wardrobe::PieceOf(worn, code);
        Wardrobe::SetPiece(outfit, code, std::move(piece));
    }
    DrawGarments(outfit, worn, pinned);
    MatchHair(outfit, pinned);
    return outfit;
}
}
