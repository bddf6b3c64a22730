/*
 * Plays the dressing menus through taps and button handlers, then checks that undo and redo bring
 * back what the player saw and what the records said. The accessors go through the current body
 * and screen at each call, so they follow a body that was replaced. The long random test compares
 * whole snapshots from StageView, while the shorter ones pin single rules: the cap on steps,
 * dropping redo steps, handing steps to a new body, copied models, saving and the keys. Steps are
 * taken through OutfitTools and counted in OutfitHistory. A frame has to run after a body is made
 * or cleared before its steps can be taken.
 */
#include <gtest/gtest.h>

#include <random>

#include "MenuFixture.h"
#include "character/models/CopyOf.h"
#include "character/outfits/OutfitHistory.h"
#include "character/outfits/OutfitStep.h"
#include "collection/CollectionMenu.h"
#include "data/IdentityTag.h"
#include "data/Streategy.h"
#include "menus/outfits/OutfitTools.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "screens/game/UIGame.h"

namespace {
class UndoRedoTest : public MenuFixture {
protected:
    // The history sits on the body itself, so a reference kept across OnClearBodyBtnClick would
    // belong to the body that was replaced. Call this again instead of storing the result.
    static OutfitHistory& History() { return *Body().GetComponent<OutfitHistory>(); }
    static OutfitTools& Tools() { return *OutfitTools::Instance; }
    static UIGame& Game() { return *Screen().gameObject()->Find("GamePanel")->GetComponent<UIGame>(); }
    static CollectionMenu& Collection() { return *Screen().Menus->Find("CollectionMenu")->GetComponent<CollectionMenu>(); }

    // Climbs the parents and stops before root, so the layer Outer under Clothes gives
    // "Clothes/Outer". If root is no ancestor, the climb runs to the topmost object and the path
    // starts there.
    static std::string PathBelow(const GameObject& object, const GameObject& root) {
        std::string path = object.name;
        for (const GameObject* at = object.parent(); at && at != &root; at = at->parent()) path = at->name + "/" + path;
        return path;
    }

    // What the player sees of the current body and the stage, and what the records say: every
    // layer's picture, tint and drawing layer, the stage's background image, the outfit, the
    // menu record, and the background in every other body's outfit.
    static nlohmann::json StageView() {
        nlohmann::json view;
        GameObject& body = Body();
        // The path is the key, so two layers with the same path would share one entry and the
        // later one would win.
        for (SpriteRenderer* layer : body.GetComponentsInChildren<SpriteRenderer>(true))
            view["layers"][PathBelow(*layer->gameObject(), body)] = {layer->sprite ? layer->sprite->name : "",
                                                                     layer->color.ToHtml(), layer->sortingLayerName};
        const auto* image = BodyController::Instance->BackgroundTran->GetComponent<Image>();
        // How a picture is laid out; a plain colour has none (its type stays from the picture before).
        view["stage"] = {StageSprite(), image->sprite ? static_cast<int>(image->type) : -1};
        // The outfit goes in as JSON, so two views compare by content and not by which model
        // objects the body holds.
        view["outfit"] = JsonRecord::Write(Outfit());
        view["selected"] = Records().SelectedProps;
        view["lastEye"] = Records().LastEye ? Records().LastEye->ToJson().dump() : "";
        view["lump"] = Records().CurrentLump.Id.value_or("");
        // The "others" entry comes into being with the first push_back, so a view with a single
        // body has no such key. Each other body must already have a background, as its pointer is
        // followed unchecked.
        for (const auto& other : BodyController::Instance->gameObject()->childList())
            if (other.get() != &body)
                view["others"].push_back(other->GetComponent<BodyDecorator>()->BodyTemplate.Background->Id.value_or(""));
        return view;
    }

    static std::string IdOf(int position) { return ItemToggle(position).GetComponent<IdentityTag>()->IdentityInfo.Id; }
    // Joins picture and tint, as a background may be a plain colour with no sprite. The result is
    // then a space followed by the colour, which still tells two colours apart.
    static std::string StageSprite() {
        const auto* image = BodyController::Instance->BackgroundTran->GetComponent<Image>();
        return (image->sprite ? image->sprite->name : "") + " " + image->color.ToHtml();
    }
    static bool Locked(int position) { return Item(position).Find("LockedMask")->activeSelf(); }
    // An empty box or a locked swatch leaves the outfit as it is. The random play accepts that as
    // an action without a step, so no second pick is tried.
    static void TapSwatchOf(ColorBox& box, std::mt19937& random) {
        const auto swatches = Swatches(box);
        if (swatches.empty()) return;
        GameObject* swatch = swatches[random() % swatches.size()];
        if (!swatch->Find("LockedMask")->activeSelf()) Tap(SwatchToggle(*swatch));
    }
};

// A long random play of everything that changes an outfit: props on and off in every category,
// variants and dyes, eye colours per side, backgrounds, clearing the body, wearing saved
// outfits and random ones. Each change is one step; undoing them all walks back through every state to the
// start, and redoing them all forwards again to the end.
TEST_F(UndoRedoTest, ARandomPlayUndoesAndRedoesThroughEveryState) {
    // The second body gives StageView its "others" entry, so background steps are checked on a
    // body besides the current one too.
    Prefab::Instantiate(BodyTemplatePath, BodyController::Instance->gameObject());
    Frames(1);
    Collection().gameObject()->SetActive(true);
    Frames(1);
    std::vector<std::string> codes;
    for (const char* code : {"00", "01", "02", "03", "04", "05", "06", "10", "11", "12", "20", "21",
                             "22", "23", "24", "25", "26", "30", "31", "32", "33", "34", "35", "45"})
        codes.emplace_back(code);
    // Fixed seeds make a failing action number repeatable. The picks use the raw generator with a
    // remainder, because the sequence of std::mt19937 is set by the standard while that of the
    // library's distributions is not. The platform's Random is a separate generator and needs its
    // own seed.
    std::mt19937 random(28);
    Random::InitState(28);
    const int coins = Data().DataUser.GachaCoin;
    // Holds the start and one view per change, so views.back() is the present state and the number
    // of views is the number of steps plus one. Both walks below index by this.
    std::vector<nlohmann::json> views{StageView()};
    int savedSlots = 0;
    for (int action = 0; action < 120; ++action) {
        const std::size_t stepsBefore = History().UndoCount();
        // Of the 13 kinds, 0 to 5 choose a prop, 6 and 7 a colour, 8 clears, 9 saves, 10 and 11
        // load a saved outfit and 12 rolls the dice. Kinds 10 and 11 do nothing until something
        // has been saved.
        const int kind = static_cast<int>(random() % 13);
        if (kind < 6) {
            Open(codes[random() % codes.size()]);
            // With no items the divisor becomes 1, which avoids a remainder by zero; the tap is
            // then skipped by the check on the next line.
            const int position = static_cast<int>(random() % static_cast<unsigned>(std::max(ItemCount(), 1)));
            if (ItemCount() > 0 && !Locked(position)) Tap(ItemToggle(position));
        } else if (kind < 8) {
            // A colour for the prop just chosen, in whichever box it opened.
            if (Third().ColorBoxes[0]->activeSelf()) TapSwatchOf(GeneralBox(), random);
            else if (Third().ColorBoxes[2]->activeSelf()) TapSwatchOf(EyeBox(random() % 2 ? "LeftEye" : "RightEye"), random);
        } else if (kind == 8) {
            // The press on any button outside a colour box closes it first.
            Third().CloseColorBoxes();
            Game().OnClearBodyBtnClick();
            // The cleared body's replacement has to start before it can take over the steps.
            Frames(1);
        } else if (kind == 9) {
            // Saving is no change of the outfit; it gives the loads below outfits to wear.
            Collection().OnTemplateBtnClick(savedSlots++ % 4);
            Collection().OnSaveTemplateBtnClick();
            Frames(2);
        } else if (kind == 12) {
            Third().CloseColorBoxes();
            Tools().OnDiceBtnClick();
        } else if (savedSlots > 0) {
            Third().CloseColorBoxes();
            // Draws from filled slots: after two saves it picks 0 or 1, after six it picks 0 to 3.
            // The branch condition keeps the divisor above zero.
            Collection().OnTemplateBtnClick(static_cast<int>(random() % std::min(savedSlots, 4)));
            Collection().OnLoadTemplateBtnClick();
        }
        Frames(1);
        nlohmann::json now = StageView();
        SCOPED_TRACE("action " + std::to_string(action) + " of kind " + std::to_string(kind));
        // Wearing what is already worn, a locked item or a save ends here. No view is added, which
        // keeps views and steps in line.
        if (now == views.back()) {
            EXPECT_EQ(History().UndoCount(), stepsBefore) << "a change of nothing is no step";
            continue;
        }
        // This can hold only while the history is not full, since a full one drops its oldest step
        // and the count stands still. A longer play therefore has to stay within MaxSteps changes.
        ASSERT_EQ(History().UndoCount(), stepsBefore + 1) << "one action is one step";
        views.push_back(std::move(now));
    }
    // Makes sure the play changed the outfit at least 50 times; otherwise the walks below would
    // prove little.
    ASSERT_GT(views.size(), 50u);

    // With 60 views this undoes 59 times, comparing with views 58 down to 0. No frame runs between
    // the undo and the view, so an undo has to restore layers, stage and records at once.
    for (std::size_t at = views.size() - 1; at > 0; --at) {
        ASSERT_TRUE(Tools().OnUndoBtnClick());
        const nlohmann::json now = StageView();
        ASSERT_TRUE(now == views[at - 1]) << "undone back to state " << at - 1 << ": "
                                          << nlohmann::json::diff(views[at - 1], now).dump();
    }
    EXPECT_FALSE(Tools().OnUndoBtnClick());
    for (std::size_t at = 1; at < views.size(); ++at) {
        ASSERT_TRUE(Tools().OnRedoBtnClick());
        const nlohmann::json now = StageView();
        ASSERT_TRUE(now == views[at]) << "redone to state " << at << ": " << nlohmann::json::diff(views[at], now).dump();
    }
    EXPECT_FALSE(Tools().OnRedoBtnClick());
    // Coins are outside the steps: neither the play nor the walks may spend or give back any.
    EXPECT_EQ(Data().DataUser.GachaCoin, coins);
}

TEST_F(UndoRedoTest, ABodyKeepsItsNewestStepsAndANewChangeDropsTheRedoSteps) {
    Open("25");
    const std::size_t steps = OutfitHistory::MaxSteps + 20;
    // Items 0 and 1 take turns, so each tap switches the prop and makes a step.
    for (std::size_t k = 0; k < steps; ++k) Tap(ItemToggle(static_cast<int>(k % 2)));
    EXPECT_GE(OutfitHistory::MaxSteps, 50u);
    EXPECT_EQ(History().UndoCount(), OutfitHistory::MaxSteps);
    // Ends because the handler returns false once no step is left.
    while (Tools().OnUndoBtnClick()) {}
    EXPECT_EQ(History().RedoCount(), OutfitHistory::MaxSteps);
    // The oldest steps went: the socks of the twentieth tap are the first that come back.
    ASSERT_EQ(Outfit().UnitList->size(), 3u) << "brows, mouth and socks";
    // The 20 surplus taps are k = 0 to 19. Their steps are gone, so undoing stops at the outfit
    // after k = 19, and 19 % 2 is item 1.
    EXPECT_EQ(Outfit().UnitList->back()->Id, IdOf(1));

    // The redo puts item 0 back on (k = 20) and leaves redo steps waiting. Item 3 differs from it,
    // so the tap is a real change and must drop them.
    ASSERT_TRUE(Tools().OnRedoBtnClick());
    Tap(ItemToggle(3));
    EXPECT_EQ(History().RedoCount(), 0u);
    EXPECT_FALSE(Tools().OnRedoBtnClick());
}

TEST_F(UndoRedoTest, SwitchingAPropIsOneStepAndUndoingItShowsTheOldOneChosen) {
    Open("20");
    Tap(ItemToggle(1));
    Tap(ItemToggle(4));
    // Going from item 1 to item 4 takes one off and puts one on, yet counts once: two taps, two
    // steps.
    EXPECT_EQ(History().UndoCount(), 2u);
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    EXPECT_EQ(Outfit().Upper->Id, IdOf(1));
    EXPECT_TRUE(ItemToggle(1).isOn());
    EXPECT_FALSE(ItemToggle(4).isOn());
    // The menu's idea of the chosen prop has to follow the undo as well, not just the toggles and
    // the outfit.
    EXPECT_EQ(Screen().PropIdentity->Id, IdOf(1));
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    EXPECT_EQ(Outfit().Upper->Id, Data().InitialTemplate.Upper->Id);
    EXPECT_FALSE(ItemToggle(1).isOn());
}

TEST_F(UndoRedoTest, ABackgroundStepRestoresEveryBodyAndTheStage) {
    GameObject* second = Prefab::Instantiate(BodyTemplatePath, BodyController::Instance->gameObject());
    Frames(1);
    const std::string before = BodyController::Instance->CurrentBackground->Id.value();
    const std::string shown = StageSprite();
    Open("45");
    Tap(ItemToggle(5));
    // Shows that the tap did reach the second body. Without this, the check after the undo would
    // also pass if that body had never changed.
    ASSERT_NE(second->GetComponent<BodyDecorator>()->BodyTemplate.Background->Id, before);
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    EXPECT_EQ(BodyController::Instance->CurrentBackground->Id, before);
    EXPECT_EQ(Outfit().Background->Id, before);
    EXPECT_EQ(second->GetComponent<BodyDecorator>()->BodyTemplate.Background->Id, before);
    EXPECT_EQ(StageSprite(), shown);
}

TEST_F(UndoRedoTest, AClearedBodyHandsItsStepsToTheBodyThatReplacesIt) {
    Open("23");
    Tap(ItemToggle(2));
    const std::string dress = IdOf(2);
    Game().OnClearBodyBtnClick();
    EXPECT_FALSE(Tools().OnUndoBtnClick()) << "the new body has not started yet";
    Frames(1);
    EXPECT_FALSE(Outfit().Dress);
    // The dress and the clearing: the first step was made on the old body and moved to the new
    // one.
    EXPECT_EQ(History().UndoCount(), 2u);
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    ASSERT_TRUE(Outfit().Dress);
    EXPECT_EQ(Outfit().Dress->Id, dress);
    // Undoing the clearing brings back the menu record too: category 23 has position 2 chosen
    // again.
    EXPECT_EQ(Records().SelectedProps.at("23"), 2);
    ASSERT_TRUE(Tools().OnRedoBtnClick());
    EXPECT_FALSE(Outfit().Dress);
}

TEST_F(UndoRedoTest, AStepKeepsItsOwnCopyOfEveryModel) {
    // Both values are copied before anything changes, as the models they come from are overwritten
    // below.
    const NullableString left = Outfit().Eye->LeftColor, lastLeft = Records().LastEye->LeftColor;
    Open("21");
    Tap(ItemToggle(2));
    // The eyes stayed in the outfit; changed in place, they must not change what undo gives back.
    Outfit().Eye->LeftColor = "EyeColorLumps/blue";
    Records().LastEye->LeftColor = "EyeColorLumps/blue";
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    EXPECT_EQ(Outfit().Eye->LeftColor, left);
    EXPECT_EQ(Records().LastEye->LeftColor, lastLeft);
}

TEST_F(UndoRedoTest, TheOutfitSavedAtFocusLossIsTheOneWornAfterAnUndo) {
    Open("23");
    Tap(ItemToggle(1));
    Open("24");
    Tap(ItemToggle(2));
    ASSERT_TRUE(Tools().OnUndoBtnClick());
    BodyController::Instance->OnApplicationFocus(false);
    const Template saved = JsonRecord::Parse<Template>(File::ReadAllText(Data().LateTemplatePath));
    // The file is parsed and written again, so both sides have passed through the same writer and
    // differences in layout do not count.
    EXPECT_EQ(JsonRecord::Text(saved), JsonRecord::Text(Outfit()));
    EXPECT_FALSE(saved.Outer);
    ASSERT_TRUE(saved.Dress);
}

TEST_F(UndoRedoTest, TheButtonsShowWhileAStepCanBeTakenAndTheKeysTakeIt) {
    // Button visibility is read after a frame has run, here and after the tap.
    Frames(1);
    EXPECT_FALSE(Tools().UndoBtn->activeSelf());
    EXPECT_FALSE(Tools().RedoBtn->activeSelf());
    Open("31");
    Tap(ItemToggle(1));
    Frames(1);
    EXPECT_TRUE(Tools().UndoBtn->activeSelf());
    EXPECT_FALSE(Tools().RedoBtn->activeSelf());
    struct Chord {
        std::vector<KeyCode> keys;
        std::size_t undoAfter;
    };
    // The play starts with one step. Control+Z takes it (0), Control+Shift+Z redoes it (1), Z
    // alone does nothing (1), Control+Z takes it again (0) and Control+Y redoes it (1). Either
    // Control key counts.
    const Chord chords[] = {{{KeyCode::LeftControl, KeyCode::Z}, 0},
                            {{KeyCode::RightControl, KeyCode::LeftShift, KeyCode::Z}, 1},
                            {{KeyCode::Z}, 1},
                            {{KeyCode::LeftControl, KeyCode::Z}, 0},
                            {{KeyCode::LeftControl, KeyCode::Y}, 1}};
    for (const Chord& chord : chords) {
        // The whole chord is down before the frame and let go after it, so a key still held from
        // one chord cannot lend itself to the next.
        for (KeyCode key : chord.keys) Input::KeyDown(key);
        Frames(1);
        for (KeyCode key : chord.keys) Input::KeyUp(key);
        Input::EndFrame();
        EXPECT_EQ(History().UndoCount(), chord.undoAfter);
    }
    Frames(1);
    EXPECT_TRUE(Tools().UndoBtn->activeSelf());
    Screen().gameObject()->Find("GamePanel")->GetComponent<UIGame>()->OnEnterFullScreenBtnClick();
    Frames(60);
    // One step is still there to undo, so full-screen mode is what hides the button.
    // activeInHierarchy also counts an inactive parent, which activeSelf would miss.
    EXPECT_FALSE(Tools().UndoBtn->activeInHierarchy()) << "full-screen mode hides them";
}
}  // namespace
