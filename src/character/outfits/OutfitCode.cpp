/*
 * Turns an outfit into one run of letters and digits and back into something to wear. Encode walks
 * the categories, writes each worn piece through WriteNumber and closes with CheckOf. Decode
 * undoes this with ReadNumber, which moves one shared position along the text, and judges the text
 * alone: it looks up no prop and does not ask what the player may wear. Apply does both
 * afterwards. Colour codes are positions in the lists Wardrobe::Colours gives, so ColourCode and
 * GiveColours must split and count those lists alike.
 */
#include "character/outfits/OutfitCode.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>

#include "character/BodyController.h"
#include "character/models/ModelSupport.h"
#include "character/outfits/Wardrobe.h"
#include "data/Streategy.h"

namespace {
// A character's place here is its value in CheckOf, so another order would change the check
// characters of existing codes.
constexpr std::string_view CheckAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr char Magic = 'L';
// A number ends in one of 36 last digits, after at most this many upper-case leading ones.
constexpr int MaxLeadingDigits = 3;
constexpr int IdDigits = 4;

bool IsLastDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }
int LastDigitValue(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }
char LastDigit(int value) { return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10); }

// The leading digits count in bijective base 26 (A is 1), so none stands for 0.
void WriteNumber(std::string& out, int value) {
    std::string leading;
    // Taking 1 off before each division lets the letters run from A for 1 to Z for 26. 1000 is 27
    // * 36 + 28; 27 becomes AA and 28 becomes s, so the text is AAs.
    for (int rest = value / 36; rest > 0; rest = (rest - 1) / 26)
        leading.insert(leading.begin(), static_cast<char>('A' + (rest - 1) % 26));
    out += leading;
    out += LastDigit(value % 36);
}

// Reads the number at `at` and moves `at` past it; after a failure `at` may stand inside the
// number, so callers refuse the whole text. AAs gives (1 * 26 + 1) * 36 + 28 = 1000.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at) {
    int rest = 0;
    for (int leading = 0; at < text.size() && text[at] >= 'A' && text[at] <= 'Z'; ++leading, ++at) {
        // The limit makes ZZZz the largest number, 18278 * 36 + 35 = 658043, so a long run of
        // letters cannot overflow the int.
        if (leading == MaxLeadingDigits) return std::nullopt;
        rest = rest * 26 + (text[at] - 'A' + 1);
    }
    if (at >= text.size() || !IsLastDigit(text[at])) return std::nullopt;
    return rest * 36 + LastDigitValue(text[at++]);
}

// Luhn's check over the 62 letters and digits: any one character changed, and most neighbours
// swapped, give another check.
char CheckOf(std::string_view text) {
    const int n = static_cast<int>(CheckAlphabet.size());
    int sum = 0, factor = 2;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        // Each character must be in the alphabet, or find gives npos; Decode tests for letters and
        // digits before it calls.
        const int addend = factor * static_cast<int>(CheckAlphabet.find(*c));
        // Adds the two base 62 digits of the product: z is 61, doubled 122, and counts as 1 + 60.
        sum += addend / n + addend % n;
        factor = 3 - factor;
    }
    // For L1 the sum is 2 + 21 = 23, and 62 - 23 = 39 is d, so an outfit without pieces is L1d.
    // The outer remainder turns 62 into 0 when the sum divides evenly.
    return CheckAlphabet[static_cast<std::size_t>((n - sum % n) % n)];
}

// Holds for 0 to 99 only, which Decode makes sure of; 7 becomes 07.
std::string CodeOf(int number) { return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)}; }

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Keeps the given order, because a code stores a colour's position within its own kind.
std::vector<LumpRes> OfKind(const std::vector<Wardrobe::Colour>& colours, bool variants) {
    std::vector<LumpRes> kind;
    for (const Wardrobe::Colour& colour : colours)
        if (colour.isVariant == variants) kind.push_back(colour.lump);
    return kind;
}

int PositionOf(const std::vector<LumpRes>& colours, const NullableString& path) {
    const auto found =
        std::find_if(colours.begin(), colours.end(), [&path](const LumpRes& colour) { return colour.ResPath == path; });
    return found == colours.end() ? -1 : static_cast<int>(found - colours.begin());
}

// The catalogue's prop, or the underwear of the initial outfit, which no menu lists.
std::shared_ptr<UnitModel> PropOf(const std::string& code, const std::string& id) {
    if (auto prop = std::dynamic_pointer_cast<UnitModel>(Streategy::SelectProp(code, id))) return prop;
    const auto initial = Wardrobe::PieceOf(ModelSupport::Controller().InitialTemplate, code);
    // The id has to match too, or a code naming an unknown prop would be answered with the
    // underwear.
    return initial && initial->Id == id ? initial : nullptr;
}

int EyeSideCode(const NullableString& worn, const NullableString& own, const std::vector<LumpRes>& palette) {
    if (worn == own) return 0;
    // A colour outside the palette has position -1 and so also becomes 0, which is read back as
    // the eye's own.
    return PositionOf(palette, worn) + 1;
}

int ColourCode(const UnitModel& piece, const std::string& code) {
    if (!piece.Color) return 0;
    const auto colours = Wardrobe::Colours(piece, code);
    const bool isVariant = piece.ColorType == "Sprite";
    const int at = PositionOf(OfKind(colours, isVariant), piece.Color);
    // Variants take 1, 3, 5 and palette colours 2, 4, 6: at position 2 a variant is 5 and a
    // palette colour 6. A colour not found is written as the piece's own.
    return at < 0 ? 0 : 2 * at + (isVariant ? 1 : 2);
}

// A usable colour of the list at `position` (counted from 1), or none.
std::optional<LumpRes> UsableAt(const std::vector<LumpRes>& colours, int position) {
    // Decode accepts any colour number, so the range is tested here, before the list is indexed.
    if (position < 1 || position > static_cast<int>(colours.size())) return std::nullopt;
    const LumpRes& colour = colours[static_cast<std::size_t>(position - 1)];
    return Wardrobe::MayUse(colour) ? std::optional<LumpRes>(colour) : std::nullopt;
}

// Gives the piece the code's colours; false when one is locked or unknown, which leaves its own.
bool GiveColours(UnitModel& piece, const OutfitCode::Piece& read) {
    const auto colours = Wardrobe::Colours(piece, read.code);
    if (auto* eye = dynamic_cast<EyeModel*>(&piece)) {
        const auto palette = OfKind(colours, false);
        bool usable = true;
        // The sides are judged apart: a locked colour on one leaves that side its own while the
        // other is still coloured.
        for (auto [side, value] : {std::pair{&eye->LeftColor, read.colour}, std::pair{&eye->RightColor, read.rightColour}}) {
            if (value == 0) continue;
            const auto colour = UsableAt(palette, value);
            if (colour) *side = colour->ResPath;
            usable = usable && colour;
        }
        return usable;
    }
    if (read.colour == 0) return true;
    const bool isVariant = read.colour % 2 == 1;
    // Undoes ColourCode: 5 is odd, so it is variant (5 + 1) / 2 = 3, while 6 is palette colour 3,
    // as the division drops the half.
    const auto colour = UsableAt(OfKind(colours, isVariant), (read.colour + 1) / 2);
    if (colour) Wardrobe::Dye(piece, {*colour, isVariant});
    return colour.has_value();
}
}

namespace OutfitCode {
std::string Encode(const Template& outfit) {
    std::string text(1, Magic);
    WriteNumber(text, Version);
    // Starting at -1 lets category 00 be step 0. Worn categories 03 and 07 give 3 - (-1) - 1 = 3
    // and 7 - 3 - 1 = 3; the categories must come in rising order, or a step would be negative.
    int last = -1;
    for (const std::string& code : Wardrobe::OutfitCategories()) {
        const auto piece = Wardrobe::PieceOf(outfit, code);
        if (!piece) continue;
        const std::string id = piece->Id.value_or("");
        // Past this test the number is exactly four digits, so stoi below cannot fail and Decode's
        // limit of 9999 holds.
        if (id.size() != code.size() + IdDigits || !id.starts_with(code) ||
            !std::all_of(id.begin() + 2, id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw std::invalid_argument("prop " + id + " has no id of category " + code + " and " + std::to_string(IdDigits) +
                                        " digits");
        const int category = std::stoi(code);
        WriteNumber(text, category - last - 1);
        // Leading zeros are lost here and put back by Decode: 0042 is written as 42, which is A6.
        WriteNumber(text, std::stoi(id.substr(code.size())));
        if (const auto* eye = dynamic_cast<const EyeModel*>(piece.get())) {
            // The prop's undyed form tells which side still has its own colour; when it is not
            // found, both sides are written as 0.
            const auto own = std::dynamic_pointer_cast<EyeModel>(PropOf(code, id));
            const auto palette = OfKind(Wardrobe::Colours(*eye, code), false);
            WriteNumber(text, own ? EyeSideCode(eye->LeftColor, own->LeftColor, palette) : 0);
            WriteNumber(text, own ? EyeSideCode(eye->RightColor, own->RightColor, palette) : 0);
        } else {
            WriteNumber(text, ColourCode(*piece, code));
        }
        last = category;
    }
    text += CheckOf(text);
    return text;
}

Parsed Decode(std::string_view input) {
    const std::string_view text = Trimmed(input);
    const bool alphanumeric =
        std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    if (text.empty() || text.size() > MaxLength || !alphanumeric || text.front() != Magic) return {Refusal::Foreign, {}};
    std::size_t at = 1;
    const auto version = ReadNumber(text, at);
    if (!version || *version == 0) return {Refusal::Damaged, {}};
    // Comes before the check character is tested, so a text with a higher version is answered as
    // newer even if it is also damaged.
    if (*version > Version) return {Refusal::Newer, {}};
    // ReadNumber may have used up the text, as with L1 alone, which leaves no check character to
    // compare.
    if (at >= text.size() || CheckOf(text.substr(0, text.size() - 1)) != text.back()) return {Refusal::Damaged, {}};

    const std::string_view body = text.substr(0, text.size() - 1);
    const auto categories = Wardrobe::OutfitCategories();
    Parsed parsed;
    std::map<std::string, bool> worn;
    for (int last = -1; at < body.size();) {
        const auto step = ReadNumber(body, at), number = ReadNumber(body, at);
        // These limits keep CodeOf to two digits and the padding below from going negative. As a
        // step is at least 0, `last` rises with each piece and no category can come twice.
        if (!step || !number || last + 1 + *step > 99 || *number >= 10000) return {Refusal::Damaged, {}};
        last += 1 + *step;
        Piece piece{CodeOf(last), "", 0, 0};
        if (std::find(categories.begin(), categories.end(), piece.code) == categories.end()) return {Refusal::Damaged, {}};
        const std::string digits = std::to_string(*number);
        piece.id = piece.code + std::string(static_cast<std::size_t>(IdDigits) - digits.size(), '0') + digits;
        const auto colour = ReadNumber(body, at);
        // Only the eyes have a fourth number; reading one for another piece would swallow the next
        // piece's step.
        const auto right = piece.code == Wardrobe::EyeCode ? ReadNumber(body, at) : std::optional<int>(0);
        if (!colour || !right) return {Refusal::Damaged, {}};
        piece.colour = *colour;
        piece.rightColour = *right;
        worn[piece.code] = true;
        parsed.pieces.push_back(std::move(piece));
    }
    const auto has = [&worn](std::string_view code) { return worn.contains(std::string(code)); };
    // A dress excludes an upper, a lower and pants, and a lower excludes pants.
    if ((has(Wardrobe::DressCode) && (has(Wardrobe::UpperCode) || has(Wardrobe::LowerCode) || has(Wardrobe::PantsCode))) ||
        (has(Wardrobe::LowerCode) && has(Wardrobe::PantsCode)))
        return {Refusal::Damaged, {}};
    return parsed;
}

Wearing Apply(const Parsed& parsed, const Template& worn) {
    Wearing wearing;
    for (const std::string& code : Wardrobe::OutfitCategories()) {
        const auto read =
            std::find_if(parsed.pieces.begin(), parsed.pieces.end(), [&code](const Piece& piece) { return piece.code == code; });
        std::shared_ptr<UnitModel> piece;
        if (read != parsed.pieces.end()) {
            const auto prop = PropOf(code, read->id);
            if (prop && Wardrobe::MayWear(*prop)) {
                // Colours go onto a clone, so the catalogue's prop keeps its own.
                piece = prop->Clone();
                // A piece with a locked colour is listed as well, although it is worn.
                if (!GiveColours(*piece, *read)) wearing.lockedPieces.push_back(read->id);
            } else {
                wearing.lockedPieces.push_back(read->id);
            }
        }
        // Also fills a category that the code does not mention at all.
        if (!piece && Wardrobe::KeepsOne(code)) piece = Wardrobe::PieceOf(worn, code);
        Wardrobe::SetPiece(wearing.outfit, code, std::move(piece));
    }
    Template& outfit = wearing.outfit;
    const Template& initial = ModelSupport::Controller().InitialTemplate;
    // Runs after all categories, since only then is it known whether a dress or pants make the
    // underwear needless. The models are shared with InitialTemplate, not copied.
    if (!outfit.Dress) {
        if (!outfit.Upper) outfit.Upper = initial.Upper;
        if (!outfit.Lower && !outfit.Pants) outfit.Lower = initial.Lower;
    }
    return wearing;
}
}
