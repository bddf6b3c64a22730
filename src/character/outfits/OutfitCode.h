// An outfit as a short text a player can paste in a chat: "L", the format's version, then each
// worn piece in category order (the step from the last category, the number of the prop's id
// within its category, its colour: 0 its own, then variants and palette colours interleaved; the
// eyes have a colour per side), and a check character over all of it. Numbers are written with
// any upper-case letters before a last digit or lower-case letter, so a code is letters and
// digits only and a fully dressed body takes about 70 characters. Props are named by id, so a
// code survives a catalogue that grows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerRecords.h"

namespace OutfitCode {
inline constexpr int Version = 1;
// Longer text is no code of any outfit.
inline constexpr std::size_t MaxLength = 160;

enum class Refusal { None, Foreign, Damaged, Newer };

struct Piece {
    std::string code;  // category code
    std::string id;
    int colour = 0;  // the right eye's in `rightColour`
    int rightColour = 0;
};

struct Parsed {
    Refusal refusal = Refusal::None;
    std::vector<Piece> pieces;
};

// The code of the outfit; throws std::invalid_argument for a piece whose id names no category.
std::string Encode(const Template& outfit);
// Reads a code (spaces around it are left out); any refusal leaves `pieces` empty.
Parsed Decode(std::string_view text);

struct Wearing {
    Template outfit;
    // The pieces of the code the player may not wear (or not in that colour), by id.
    std::vector<std::string> lockedPieces;
};
// The outfit to wear for a read code: what the player may wear of it; a locked piece is left
// off, or where the category keeps one the piece of `worn` stays; a locked colour gives the
// piece its own. Without a dress, a missing upper or bottom is the underwear.
Wearing Apply(const Parsed& parsed, const Template& worn);
}
