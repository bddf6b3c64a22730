/*
 * Turns outfits into short text codes and back, and checks what the body wears afterwards. A
 * Template is encoded, the text goes to WearCode directly or through the clipboard, and the result
 * is compared with the body's outfit, its undo count and the toasts shown. Refused codes must
 * leave all three as they were, but for one toast giving the reason. Taking the toasts also
 * empties their list, so tests empty it just before the action they check. The last tests swap in
 * a clipboard that answers on demand, to look at the time between the click and the answer.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "character/outfits/OutfitCode.h"
#include "character/outfits/OutfitHistory.h"
#include "character/outfits/Wardrobe.h"
#include "data/Streategy.h"
#include "localisation/LocalisedToast.h"
#include "menus/outfits/OutfitTools.h"
#include "platform/io/JsonRecord.h"
#include "platform/services/Clipboard.h"

namespace {
using OutfitCode::Refusal;

class OutfitCodeTest : public MenuFixture {
protected:
    static OutfitTools& Tools() { return *OutfitTools::Instance; }
    // The cast is unchecked, so it holds only while the installed native side is the recording
    // one.
    static RecordingNativeSide& Native() { return *static_cast<RecordingNativeSide*>(NativeSide::Installed()); }
    // The count belongs to the current body, so a number kept for comparison means something only
    // while that body stays.
    static std::size_t Steps() { return Body().GetComponent<OutfitHistory>()->UndoCount(); }

    static std::shared_ptr<UnitModel> Prop(const std::string& code, EUnlockType type, int skip = 0) {
        const ModelArray all = Streategy::SelectAllPropArray(code).value();
        // The skip count goes down only on props of the wanted type, because the type is tested
        // first: with skip 1 the first match is passed over and the second returned. The result is
        // a clone, so tests can dye it or change its id without touching the catalogue's own
        // entry.
        for (const auto& prop : all)
            if (prop->UnlockType == type && skip-- == 0) return std::dynamic_pointer_cast<UnitModel>(prop)->Clone();
        throw std::runtime_error("no such prop in " + code);
    }

    // The prop in its last colour the player may use, when it has one.
    static std::shared_ptr<UnitModel> InLastColour(std::shared_ptr<UnitModel> piece, const std::string& code) {
        auto colours = Wardrobe::Colours(*piece, code);
        // Locked colours are removed first, since a code with one of them would come back without
        // it. A piece with no usable colour left is returned undyed.
        std::erase_if(colours, [](const Wardrobe::Colour& colour) { return !Wardrobe::MayUse(colour.lump); });
        if (colours.empty()) return piece;
        if (auto* eye = dynamic_cast<EyeModel*>(piece.get())) {
            // The left eye takes the last colour and the right eye the first, so with two or more
            // usable colours the eyes differ, and a code that mixed them up or kept just one would
            // be noticed.
            eye->LeftColor = colours.back().lump.ResPath;
            eye->RightColor = colours.front().lump.ResPath;
        } else {
            Wardrobe::Dye(*piece, colours.back());
        }
        return piece;
    }

    // Every category worn with its second free prop in its last usable colour; the clothes a
    // dress or an upper with trousers.
    static Template FullyDressed(bool dress) {
        Template outfit;
        for (const std::string& code : Wardrobe::OutfitCategories()) {
            // With a dress, 20, 21 and 22 are left out and 23 is worn; without one, 21 and 23 are
            // left out and 20 goes with 22. Either way the outfit is a combination that a code may
            // carry. Each category worn needs at least two free props, or Prop throws.
            const bool skipped = dress ? (code == "20" || code == "21" || code == "22") : (code == "21" || code == "23");
            if (!skipped) Wardrobe::SetPiece(outfit, code, InLastColour(Prop(code, EUnlockType::Free, 1), code));
        }
        return outfit;
    }

    // The outfit as JSON text lets one string comparison cover all the fields that are written
    // out.
    static std::string Worn() { return JsonRecord::Text(Outfit()); }
};

// A fully dressed body, every category in a colour of its own, comes back exactly from its code
// on a fresh body, and its code stays short enough for a chat line.
TEST_F(OutfitCodeTest, EveryCategoryAndColourComesBackFromItsCode) {
    // The second round is worn over the dress of the first, so the upper and trousers must also
    // push that dress out.
    for (bool dress : {true, false}) {
        SCOPED_TRACE(dress ? "with a dress" : "with an upper and trousers");
        const Template outfit = FullyDressed(dress);
        const std::string code = OutfitCode::Encode(outfit);
        EXPECT_LE(code.size(), 80u);
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
        const auto worn = Tools().WearCode(code);
        ASSERT_EQ(worn.refusal, Refusal::None);
        EXPECT_TRUE(worn.lockedPieces.empty());
        for (const std::string& category : Wardrobe::OutfitCategories()) {
            const auto expected = Wardrobe::PieceOf(outfit, category), got = Wardrobe::PieceOf(Outfit(), category);
            // Whether a piece is there is compared before its contents: a category empty on one
            // side and filled on the other stops the test before a null piece is read.
            ASSERT_EQ(!expected, !got) << "category " << category;
            if (expected) {
                EXPECT_EQ(got->ToJson(), expected->ToJson()) << "category " << category;
            }
        }
        // Encoding what the body now wears gives the same text again, so one outfit does not
        // wander between different codes.
        EXPECT_EQ(Tools().CurrentCode(), code);
        // The scene's background is checked apart from the template, as the controller keeps its
        // own current one.
        EXPECT_EQ(BodyController::Instance->CurrentBackground->Id, outfit.Background->Id);
    }
}

// A refused code changes nothing, takes no undo step and says why.
TEST_F(OutfitCodeTest, DamagedForeignAndNewerCodesAreRefused) {
    Tools().OnDiceBtnClick();
    const std::string good = Tools().CurrentCode();
    std::string digit = good, swapped = good;
    // The middle character becomes '1', or '2' if it was '1' already, so the text is sure to
    // differ.
    digit[good.size() / 2] = digit[good.size() / 2] == '1' ? '2' : '1';
    // The search starts behind the two-character header and passes over equal neighbours, as
    // swapping those would give back the good code. In "L1AAB" it would stop at the second A and
    // swap it with the B.
    std::size_t pair = 2;
    while (swapped[pair] == swapped[pair + 1]) ++pair;
    std::swap(swapped[pair], swapped[pair + 1]);
    Template broken = FullyDressed(true);
    // The upper is set straight into a template that already has a dress, and the encoder writes
    // the code itself. Its characters are therefore intact, and the refusal has to come from the
    // combination of clothes.
    broken.Upper = std::dynamic_pointer_cast<UpperModel>(Prop("20", EUnlockType::Free));
    Template twoBottoms = FullyDressed(false);
    twoBottoms.Lower = std::dynamic_pointer_cast<LowerModel>(Prop("21", EUnlockType::Free));
    // Just the version changes while the rest stays as it was. The expected answer is Newer, not
    // Damaged, so the version has to be judged before the rest of the text.
    const std::string newer = "L2" + good.substr(2);
    struct Case {
        const char* name;
        std::string text;
        Refusal refusal;
        LocalisedToast::Message toast;
    };
    // The cases mark where one refusal ends and the next begins. A bare "L1" is a known header
    // with nothing behind it and so damaged, while an empty text is foreign. The huge text has the
    // right header too, yet its length makes it foreign. "LZZ9" shows that a version may have
    // several characters, letters among them.
    const Case cases[] = {
        {"one digit changed", digit, Refusal::Damaged, LocalisedToast::CodeDamaged},
        {"two neighbours swapped", swapped, Refusal::Damaged, LocalisedToast::CodeDamaged},
        {"its last character lost", good.substr(0, good.size() - 1), Refusal::Damaged, LocalisedToast::CodeDamaged},
        {"cut in half", good.substr(0, good.size() / 2), Refusal::Damaged, LocalisedToast::CodeDamaged},
        {"the header alone", "L1", Refusal::Damaged, LocalisedToast::CodeDamaged},
        {"a dress over an upper", OutfitCode::Encode(broken), Refusal::Damaged, LocalisedToast::CodeDamaged},
        {"a skirt with trousers", OutfitCode::Encode(twoBottoms), Refusal::Damaged, LocalisedToast::CodeDamaged},
        {"empty", "", Refusal::Foreign, LocalisedToast::CodeForeign},
        {"spaces only", "  \n", Refusal::Foreign, LocalisedToast::CodeForeign},
        {"a chat line", "hello there", Refusal::Foreign, LocalisedToast::CodeForeign},
        {"another game's", "X1" + good.substr(2), Refusal::Foreign, LocalisedToast::CodeForeign},
        {"huge", "L1" + std::string(100000, '0'), Refusal::Foreign, LocalisedToast::CodeForeign},
        {"a newer version", newer, Refusal::Newer, LocalisedToast::CodeNewer},
        {"a far newer version", "LZZ9" + good.substr(2), Refusal::Newer, LocalisedToast::CodeNewer},
    };
    // The outfit and undo count are taken once for all cases, because no case may change them; a
    // change made by one would also show in those after it.
    const std::string before = Worn();
    const std::size_t steps = Steps();
    Native().TakeToasts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tools().WearCode(c.text).refusal, c.refusal);
        EXPECT_EQ(Worn(), before);
        EXPECT_EQ(Steps(), steps);
        // The whole list is compared, so a second toast fails as well as a missing or wrong one.
        EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{std::string(c.toast.english)});
    }
    // Spaces around a code, as a chat may add them, are no damage.
    EXPECT_EQ(Tools().WearCode(" " + good + "\n").refusal, Refusal::None);
}

// The check sees every single character changed anywhere in a code.
TEST_F(OutfitCodeTest, EveryChangedCharacterIsCaught) {
    const std::string code = OutfitCode::Encode(FullyDressed(false));
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Each position is tried with the 61 other characters of the alphabet, so a code of 80
    // characters would mean 80 * 61 = 4880 texts.
    for (std::size_t at = 0; at < code.size(); ++at)
        for (char c : alphabet) {
            if (c == code[at]) continue;
            std::string changed = code;
            changed[at] = c;
            // Decoding alone is enough and dresses nobody. The kind of refusal is left open
            // because a change in the header can give another one: "X1" is foreign and "L2" is
            // newer, where a change further on is damage.
            ASSERT_NE(OutfitCode::Decode(changed).refusal, Refusal::None) << changed;
        }
}

// What the player may not wear is left off, or where the category keeps one the piece worn
// stays; a locked colour leaves the piece in its own; a prop this catalogue lacks counts too.
TEST_F(OutfitCodeTest, LockedPiecesAreLeftOffAndCounted) {
    // The id is noted before anything is worn, to tell later whether the starting brows were kept.
    const std::string keptBrows = Outfit().UnitList->front()->Id.value();
    Template outfit = FullyDressed(false);
    const auto head = Prop("31", EUnlockType::Coin), brows = Prop("01", EUnlockType::Coin);
    Wardrobe::SetPiece(outfit, "31", head);
    Wardrobe::SetPiece(outfit, "01", brows);
    auto bangs = Prop("10", EUnlockType::Free);
    // These bangs are free, but they get a colour that has to be unlocked by video, so the colour
    // is locked and the piece is not.
    const auto palette = Wardrobe::Palette("10");
    const auto video =
        std::find_if(palette.begin(), palette.end(), [](const LumpRes& c) { return c.UnlockType == EUnlockType::Video; });
    ASSERT_NE(video, palette.end());
    Wardrobe::Dye(*bangs, {*video, false});
    Wardrobe::SetPiece(outfit, "10", bangs);
    auto future = Prop("32", EUnlockType::Free);
    // The clone is given an id the catalogue lacks, as a code from a game with more props would
    // carry.
    future->Id = "329999";
    Wardrobe::SetPiece(outfit, "32", future);

    Native().TakeToasts();
    const auto worn = Tools().WearCode(OutfitCode::Encode(outfit));
    ASSERT_EQ(worn.refusal, Refusal::None);
    // The pieces are listed in the order of their categories: 01, 10, 31 and 32. The bangs are
    // among them although they are worn, since they lost their colour, which makes the toast's
    // count 4.
    EXPECT_EQ(worn.lockedPieces, (std::vector<std::string>{*brows->Id, *bangs->Id, *head->Id, "329999"}));
    EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{"4 pieces are still locked"});
    EXPECT_EQ(Wardrobe::PieceOf(Outfit(), "01")->Id, keptBrows) << "the brows worn stay";
    EXPECT_FALSE(Wardrobe::PieceOf(Outfit(), "31")) << "the unbought head ornament is left off";
    EXPECT_FALSE(Wardrobe::PieceOf(Outfit(), "32"));
    EXPECT_EQ(Outfit().Bang->Id, bangs->Id);
    EXPECT_FALSE(Outfit().Bang->Color) << "in its own colour";
    EXPECT_EQ(Wardrobe::PieceOf(Outfit(), "33")->Id, Wardrobe::PieceOf(outfit, "33")->Id) << "the rest is worn";

    // Bought, the head ornament is worn; one locked piece is said so.
    EnsureList(Data().DataUnlocked.UnlockedVideoItemList).push_back(*head->Id);
    // The locked brows and the unknown piece are taken out and the bangs return undyed. With the
    // head ornament now unlocked, the gacha piece in 33 is the one locked piece left.
    Wardrobe::SetPiece(outfit, "01", nullptr);
    Wardrobe::SetPiece(outfit, "32", nullptr);
    Wardrobe::SetPiece(outfit, "10", Prop("10", EUnlockType::Free));
    Wardrobe::SetPiece(outfit, "33", Prop("33", EUnlockType::Gacha));
    EXPECT_EQ(Tools().WearCode(OutfitCode::Encode(outfit)).lockedPieces.size(), 1u);
    EXPECT_EQ(Wardrobe::PieceOf(Outfit(), "31")->Id, head->Id);
    EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{"1 piece is still locked"});
}

// A dress left off for being locked leaves the underwear, never a bare body.
TEST_F(OutfitCodeTest, ALockedDressLeavesTheUnderwear) {
    Template outfit = FullyDressed(true);
    // An outfit with a dress carries no upper or lower of its own, so once the locked dress is
    // dropped the code has nothing to cover the body. The initial template fills both places.
    Wardrobe::SetPiece(outfit, "23", Prop("23", EUnlockType::Coin));
    ASSERT_EQ(Tools().WearCode(OutfitCode::Encode(outfit)).lockedPieces.size(), 1u);
    EXPECT_FALSE(Outfit().Dress);
    ASSERT_TRUE(Outfit().Upper && Outfit().Lower);
    EXPECT_EQ(Outfit().Upper->Id, Data().InitialTemplate.Upper->Id);
    EXPECT_EQ(Outfit().Lower->Id, Data().InitialTemplate.Lower->Id);
}

// What the installed clipboard holds now, as the paste button reads it.
std::optional<std::string> ClipboardText() {
    std::optional<std::string> held;
    // The callback writes to a local variable that is returned straight away, so this works with a
    // clipboard that answers before GetText returns, and not with LaterClipboard below.
    Clipboard::GetText([&held](std::optional<std::string> text) { held = std::move(text); });
    return held;
}

// The buttons go through the clipboard; pasting is one undo step.
TEST_F(OutfitCodeTest, CopyAndPasteGoThroughTheClipboard) {
    const std::string start = Worn();
    Tools().OnCopyCodeBtnClick();
    EXPECT_EQ(ClipboardText(), Tools().CurrentCode());
    // The dice changes the outfit between copy and paste; otherwise the paste would put on what is
    // already worn and prove nothing.
    Tools().OnDiceBtnClick();
    ASSERT_NE(Worn(), start);
    // Counted after the dice, so the one step added belongs to the paste.
    const std::size_t steps = Steps();
    Tools().OnPasteCodeBtnClick();
    EXPECT_EQ(Tools().CurrentCode(), *ClipboardText());
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    // Undoing the paste brings back the outfit of the dice, whose code is not the one on the
    // clipboard.
    EXPECT_NE(Tools().CurrentCode(), *ClipboardText());
}

// A clipboard that answers only when the test says, as a browser does once its promise settles.
struct LaterClipboard {
    std::vector<std::string> written;
    std::vector<Clipboard::Written> writes;
    std::vector<Clipboard::Read> reads;

    LaterClipboard() {
        // Both functions capture this object, so it must stay where it was built and outlive the
        // calls made to the clipboard. They store the text and the callbacks and answer nothing
        // themselves.
        Clipboard::Install({[this](const std::string& text, Clipboard::Written done) {
                                written.push_back(text);
                                writes.push_back(std::move(done));
                            },
                            [this](Clipboard::Read done) { reads.push_back(std::move(done)); }});
    }
};

// The copy's toast waits for the clipboard's answer and tells the player what it was.
TEST_F(OutfitCodeTest, ACopyAnsweredLaterSaysWhetherTheCodeWasCopied) {
    LaterClipboard clipboard;
    for (const bool copied : {true, false}) {
        SCOPED_TRACE(copied ? "copied" : "refused");
        Native().TakeToasts();
        Tools().OnCopyCodeBtnClick();
        ASSERT_EQ(clipboard.writes.size(), 1u);
        EXPECT_EQ(clipboard.written.back(), Tools().CurrentCode());
        EXPECT_TRUE(Native().TakeToasts().empty()) << "not before the clipboard answers";
        // The callback is moved out and the list emptied before the answer is given, so the next
        // round again finds exactly one waiting write.
        const Clipboard::Written answer = std::move(clipboard.writes.back());
        clipboard.writes.clear();
        answer(copied);
        EXPECT_EQ(
            Native().TakeToasts(),
            std::vector<std::string>{std::string((copied ? LocalisedToast::CodeCopied : LocalisedToast::CodeNotCopied).english)});
    }
}

// A paste wears what the clipboard answers when it answers; a refused or empty clipboard says so
// and changes nothing.
TEST_F(OutfitCodeTest, APasteAnsweredLaterWearsTheCodeOrChangesNothing) {
    const std::string code = Tools().CurrentCode();
    LaterClipboard clipboard;
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        // No refusal here means the answer is a code that gets worn. In the answer above, no value
        // stands for a clipboard that could not be read, which differs from an empty text and has
        // its own toast.
        std::optional<LocalisedToast::Message> refusal;
    };
    const Case cases[] = {
        {"a code", code, std::nullopt},
        {"a code among spaces", "  " + code + "\n", std::nullopt},
        {"refused", std::nullopt, LocalisedToast::ClipboardUnreadable},
        {"empty", "", LocalisedToast::ClipboardEmpty},
        {"blank", " \r\n\t", LocalisedToast::ClipboardEmpty},
        {"a chat line", "see you", LocalisedToast::CodeForeign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have put the code on, so the dice changes the outfit again in each
        // round. The check that follows makes sure a successful paste can be seen.
        Tools().OnDiceBtnClick();
        ASSERT_NE(Tools().CurrentCode(), code);
        const std::string before = Worn();
        const std::size_t steps = Steps();
        Native().TakeToasts();
        Tools().OnPasteCodeBtnClick();
        ASSERT_EQ(clipboard.reads.size(), 1u);
        EXPECT_EQ(Worn(), before) << "nothing worn before the clipboard answers";
        const Clipboard::Read answer = std::move(clipboard.reads.back());
        clipboard.reads.clear();
        // The outcome is checked right after this call, so the paste must be finished by the time
        // the callback returns.
        answer(c.answer);
        if (c.refusal) {
            EXPECT_EQ(Worn(), before);
            EXPECT_EQ(Steps(), steps);
            EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{std::string(c.refusal->english)});
        } else {
            EXPECT_EQ(Tools().CurrentCode(), code);
            EXPECT_EQ(Steps(), steps + 1);
            // A paste that works stays silent, unlike a copy, which confirms itself with a toast.
            EXPECT_TRUE(Native().TakeToasts().empty());
        }
    }
}

// An answer that comes once the game screen is gone has nothing to dress.
TEST_F(OutfitCodeTest, APasteAnsweredAfterTheScreenIsGoneChangesNothing) {
    // The code is read while the tools still exist, as clearing the world takes them away with the
    // scene. The clipboard is a local of the test, so the waiting callback outlives them.
    const std::string code = Tools().CurrentCode();
    LaterClipboard clipboard;
    Tools().OnPasteCodeBtnClick();
    ASSERT_EQ(clipboard.reads.size(), 1u);
    World::Instance().Clear();
    Native().TakeToasts();
    // The code is a good one, so the missing screen is what has to stop the paste. With no body
    // left to look at, the absence of a toast is the sign that the answer was dropped.
    clipboard.reads.back()(code);
    EXPECT_TRUE(Native().TakeToasts().empty());
}
}  // namespace
