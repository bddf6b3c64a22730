#include <gtest/gtest.h>

#include <set>

#include "MenuFixture.h"
#include "character/outfits/OutfitHistory.h"
#include "character/outfits/OutfitPins.h"
#include "character/outfits/Wardrobe.h"
#include "data/Streategy.h"
#include "menus/outfits/CategoryPins.h"
#include "menus/outfits/OutfitTools.h"
#include "platform/core/Random.h"
#include "platform/io/JsonRecord.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {
const std::vector<std::string> Categories = {"00", "01", "02", "03", "04", "05", "06", "10", "11", "12", "20", "21",
                                             "22", "23", "24", "25", "26", "30", "31", "32", "33", "34", "35", "45"};
const std::set<std::string> KeptOne = {"00", "01", "02", "03", "10", "45"};

class RandomOutfitTest : public MenuFixture {
protected:
    // The pins are kept in the key-value store, which outlives a test.
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        MenuFixture::TearDown();
    }

    static OutfitTools& Tools() { return *OutfitTools::Instance; }

    // The first prop of the category with this unlock type.
    static std::shared_ptr<BaseModel> FirstOf(const std::string& code, EUnlockType type) {
        const ModelArray all = Streategy::SelectAllPropArray(code).value();
        for (const auto& prop : all)
            if (prop->UnlockType == type) return prop;
        throw std::runtime_error("no prop of that kind in " + code);
    }

    // The ids a player may wear who owns or bought `owned`: those and the free props.
    static std::set<std::string> Wearable(const std::set<std::string>& owned) {
        std::set<std::string> ids;
        for (const std::string& code : Categories) {
            const ModelArray all = Streategy::SelectAllPropArray(code).value();
            for (const auto& prop : all)
                if (IsFreeUnlock(prop->UnlockType) || owned.contains(*prop->Id)) ids.insert(*prop->Id);
        }
        return ids;
    }

    // The colour pictures no box lets this player use: video colours not unlocked, gacha ones not owned.
    static std::set<std::string> LockedColours() {
        std::set<std::string> locked, open;
        std::vector<LumpRes> all = ItemsOf(Data().DataLumps.LumpList);
        for (const std::string& code : Categories)
            for (const LumpRes& colour : Wardrobe::Palette(code)) all.push_back(colour);
        for (const LumpRes& colour : all) {
            const bool usable = colour.UnlockType != EUnlockType::Video && colour.UnlockType != EUnlockType::Gacha;
            (usable ? open : locked).insert(colour.ResPath.value_or(""));
        }
        for (const std::string& path : open) locked.erase(path);
        return locked;
    }

    static std::string PieceText(const std::string& code) {
        const auto piece = Wardrobe::PieceOf(Outfit(), code);
        return piece ? piece->ToJson().dump() : "none";
    }
};

// Over many rolls the body wears only what the player may wear, in colours they may use, dressed
// by the garment rules, with a piece in every category that keeps one; the menus record each piece
// where it stands; the prize and the bought upper come up too.
TEST_F(RandomOutfitTest, EveryRollIsWearableAndKeepsTheGarmentRules) {
    const auto prize = FirstOf("31", EUnlockType::Gacha), bought = FirstOf("20", EUnlockType::Coin);
    EnsureList(Data().DataUser.OwnedPropList).emplace_back(*prize->Id, EUnlockType::Gacha);
    EnsureList(Data().DataUnlocked.UnlockedVideoItemList).push_back(*bought->Id);
    const std::set<std::string> wearable = Wearable({*prize->Id, *bought->Id}), locked = LockedColours();
    ASSERT_FALSE(locked.empty());
    std::set<std::string> seen;
    int dresses = 0;
    for (int roll = 0; roll < 300; ++roll) {
        ASSERT_TRUE(Tools().OnDiceBtnClick());
        SCOPED_TRACE("roll " + std::to_string(roll));
        const Template& outfit = Outfit();
        for (const std::string& code : Categories) {
            const auto piece = Wardrobe::PieceOf(outfit, code);
            if (KeptOne.contains(code)) {
                ASSERT_TRUE(piece) << "category " << code << " keeps one";
            }
            if (!piece) continue;
            seen.insert(*piece->Id);
            ASSERT_TRUE(wearable.contains(*piece->Id)) << piece->Id.value_or("") << " may not be worn";
            ASSERT_FALSE(locked.contains(piece->Color.value_or(""))) << piece->Id.value_or("") << " in a locked colour";
            int recorded = -1;
            ASSERT_TRUE(Records().TryGetRecord(code, recorded)) << "category " << code << " is recorded";
            ASSERT_EQ(recorded, Wardrobe::MenuPosition(code, piece->Id));
        }
        for (const auto& side : {outfit.Eye->LeftColor, outfit.Eye->RightColor}) ASSERT_FALSE(locked.contains(side.value_or("")));
        ASSERT_EQ(outfit.Background->Id, BodyController::Instance->CurrentBackground->Id);
        if (outfit.Dress) {
            ++dresses;
            ASSERT_FALSE(outfit.Upper || outfit.Lower || outfit.Pants) << "a dress is worn alone";
        } else {
            ASSERT_TRUE(outfit.Upper) << "a top";
            ASSERT_TRUE(!outfit.Lower != !outfit.Pants) << "with one bottom";
        }
    }
    EXPECT_GT(dresses, 60);
    EXPECT_LT(dresses, 240);
    EXPECT_TRUE(seen.contains(*prize->Id));
    EXPECT_TRUE(seen.contains(*bought->Id));
}

// A pinned category keeps exactly what it wears, colours too; a pinned garment keeps the kind of
// dress the body wears. The pins are the player's, kept in the key-value store.
TEST_F(RandomOutfitTest, PinnedCategoriesKeepWhatIsWorn) {
    struct Case {
        const char* name;
        std::vector<std::string> worn;  // props put on first, by category
        std::vector<std::string> pinned;
        std::optional<bool> dress;  // whether a dress is worn, where the pins say
    };
    const Case cases[] = {
        {"hair, head and background", {"31"}, {"10", "11", "31", "45"}, std::nullopt},
        {"a dress", {"23"}, {"23"}, true},
        {"an upper pinned over a dress", {"23"}, {"20"}, true},
        {"an upper and its pants", {"20", "22"}, {"20", "22"}, false},
        {"skirt pinned, pants free", {"21"}, {"21"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        for (const std::string& code : c.worn) {
            Open(code);
            Tap(ItemToggle(1));
        }
        // Bangs in a dye, which a pin keeps as well.
        Open("10");
        Tap(ItemToggle(1));
        Tap(SwatchToggle(*Swatches(GeneralBox())[2]));
        for (const std::string& code : c.pinned) OutfitPins::SetPinned(code, true);
        std::map<std::string, std::string> before;
        for (const std::string& code : c.pinned) before[code] = PieceText(code);
        for (int roll = 0; roll < 60; ++roll) {
            ASSERT_TRUE(Tools().OnDiceBtnClick());
            for (const std::string& code : c.pinned) ASSERT_EQ(PieceText(code), before[code]) << "category " << code;
            ASSERT_EQ(c.dress.value_or(Outfit().Dress != nullptr), Outfit().Dress != nullptr);
        }
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(RandomOutfitTest, TheSameSeedRollsTheSameOutfits) {
    auto rolls = [] {
        Random::InitState(28);
        std::vector<std::string> outfits;
        for (int roll = 0; roll < 5; ++roll) {
            Tools().OnDiceBtnClick();
            outfits.push_back(JsonRecord::Text(Outfit()));
        }
        return outfits;
    };
    const auto first = rolls();
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(rolls(), first);
}

// A roll is one step: undoing it gives back the outfit, the menu record and the stage's background.
TEST_F(RandomOutfitTest, ARollIsOneUndoStep) {
    const std::string outfit = JsonRecord::Text(Outfit()), background = *BodyController::Instance->CurrentBackground->Id;
    const auto selected = Records().SelectedProps;
    Tools().OnDiceBtnClick();
    ASSERT_NE(JsonRecord::Text(Outfit()), outfit);
    EXPECT_EQ(Body().GetComponent<OutfitHistory>()->UndoCount(), 1u);
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    EXPECT_EQ(JsonRecord::Text(Outfit()), outfit);
    EXPECT_EQ(Records().SelectedProps, selected);
    EXPECT_EQ(*BodyController::Instance->CurrentBackground->Id, background);
}

// The pin button pins and frees the open category and shows it; a pinned tab wears a pin mark;
// decorations have no pin.
TEST_F(RandomOutfitTest, ThePinButtonPinsTheOpenCategory) {
    auto& pins = *Screen().gameObject()->Find("GamePanel")->GetComponent<CategoryPins>();
    Open("21");
    Click(*pins.PinBtn);
    Frames(1);
    EXPECT_TRUE(OutfitPins::IsPinned("21"));
    EXPECT_TRUE(PlayerPrefs::HasKey("pin_21"));
    EXPECT_TRUE(pins.Marks[1]->activeSelf());
    EXPECT_FALSE(pins.Marks[0]->activeSelf());
    EXPECT_EQ(pins.PinBtn->GetComponent<Image>()->sprite->name, Sprite::Load("UI/Game/PinBtnOn")->name);
    Open("31");
    Frames(1);
    EXPECT_FALSE(pins.Marks[1]->activeSelf()) << "the ornaments' tabs are not pinned";
    Open("41");
    Frames(1);
    EXPECT_FALSE(pins.PinBtn->activeSelf());
    Open("21");
    Click(*pins.PinBtn);
    Frames(1);
    EXPECT_FALSE(OutfitPins::IsPinned("21"));
    EXPECT_FALSE(pins.Marks[1]->activeSelf());
}
}  // namespace
