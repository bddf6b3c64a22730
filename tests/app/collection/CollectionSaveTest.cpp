/*
 * Saves outfits into the numbered slots of the collection and wears them again, and checks what
 * each step leaves in the running list, in the list file and in the picture files. The fixture
 * puts fifteen pictures on disk, restarts the game and opens the menu; its helpers dress the doll
 * and save through the menu's own click handlers. A save changes the list at once but takes the
 * picture later, so tests run two frames before they read it. A table of slot states covers the
 * offer to wear a slot, and the last tests cover a failed write and a kill in mid-save.
 */
#include <filesystem>
#include <functional>

#include "app/collection/CollectionFixture.h"
#include "collection/TemplateCamera.h"
#include "data/Streategy.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class CollectionSaveTest : public CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        // The pictures must lie on disk before the restart, because start-up is what gives them
        // their slots; the menu is opened last, over the finished list.
        HavePictures(15);
        RestartGame();
        OpenMenu();
    }

public:
    // For the table of slot states.
    using CollectionFixture::Frames;
    using CollectionFixture::Outfit;

    // The prop menu's way of dressing the current body and changing the stage's background.
    static void Dress() {
        Select(*Find(Data().DataProps.DressList, "sundress_lemon"));
        auto background = std::dynamic_pointer_cast<BackgroundModel>(Streategy::SelectProp("45", "450003"));
        background->Load(*Controller().BackgroundTran);
        background->AddToAllTemplate();
        Controller().CurrentBackground = background;
    }
    // The current body back in the initial outfit, as the clear button leaves it.
    static void ResetOutfit() {
        UIController::Instance->ResetBody();
        Frames(1);
    }
    static void SaveInto(int slot) {
        // The click comes first because the save handler takes no slot number: it works on the
        // slot whose panel was opened last. On return the picture file is still the old one.
        Menu().OnTemplateBtnClick(slot);
        Menu().OnSaveTemplateBtnClick();
    }

protected:
    static std::string Staged(int slot, const Template& outfit) {
        // The name depends on the slot and on the outfit, so a staged picture can be matched with
        // one particular outfit in one particular slot.
        return PicDir() + "/" + TemplateServer::StagedPictureName(slot, outfit);
    }
};

// With ten outfits the last index is 9, so a save at index 12 must first fill 10 and 11; the list
// then holds 13.
TEST_F(CollectionSaveTest, SavingIntoSlot12OfATenOutfitListPadsItWithInitialOutfits) {
    // Start-up keeps pictures without outfits aside; a save still never leaves a gap.
    TemplateServer::templateList().resize(10);
    Dress();
    Cell(12);  // in view, so that its cell shows the new picture
    SaveInto(12);
    EXPECT_FALSE(Menu().TemplatePanel->activeSelf());
    EXPECT_EQ(File::ReadAllBytes(Picture(12)), Blank()) << "the picture is taken one frame later";
    Frames(2);
    ASSERT_EQ(Outfits().size(), 13u);
    EXPECT_EQ(Json(Outfits()[10]), Json(Data().InitialTemplate));
    EXPECT_EQ(Json(Outfits()[11]), Json(Data().InitialTemplate));
    EXPECT_EQ(Json(Outfits()[12]), Json(Outfit()));
    // Compares the models themselves, where Json compares only content: a slot holding an equal
    // copy of the dress would pass the line above and fail here.
    EXPECT_EQ(Outfits()[12].Dress, Outfit().Dress) << "the slot shares the outfit's models";
    // What was saved is checked apart from the running list, since a save that changed memory
    // alone would pass everything above.
    const auto saved = SavedOutfits();
    ASSERT_EQ(saved.size(), 13u);
    EXPECT_EQ(Json(saved[12]), Json(Outfit()));
    EXPECT_NE(File::ReadAllBytes(Picture(12)), Blank());
    const auto& shown = List().cells().at(12)->Find("Mask/Body")->GetComponent<Image>()->sprite;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->texture->width(), ScreenWidth / 3) << "the cell shows the new picture";
    // The fifteen slots from SetUp and one more cell make 16; slot 12 was already among them, so
    // saving into it adds none.
    EXPECT_EQ(List().totalCount, 16) << "a save changes no cell count";
}

TEST_F(CollectionSaveTest, TheSavedPictureShowsTheOutfitOnItsBackground) {
    Dress();
    SaveInto(2);
    Frames(2);
    const auto bytes = File::ReadAllBytes(Picture(2));
    ASSERT_GT(bytes.size(), 26u);
    // A PNG starts with 8 bytes of signature, 8 of chunk length and type, 4 each of width and
    // height and 1 of bit depth, so index 25 is the colour type. The size assertion above keeps
    // this index in range.
    EXPECT_EQ(bytes[25], 2) << "24-bit RGB without alpha";
    Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(bytes));
    const int w = ScreenWidth / 3, h = ScreenHeight / 3;
    ASSERT_EQ(picture.width(), w);
    ASSERT_EQ(picture.height(), h);
    const Color background = *Color::TryParseHtmlString("#6d72bd");
    // Both probes stay three pixels inside opposite corners, where the doll does not reach; w - 4
    // is as far from the last column w - 1 as 3 is from column 0.
    EXPECT_TRUE(Near(picture.GetPixel(3, 3), background)) << picture.GetPixel(3, 3);
    EXPECT_TRUE(Near(picture.GetPixel(w - 4, h - 4), background));
    // The skirt of the lemon sundress, below the middle of the doll.
    const float pixelsPerUnit = h / (2 * 6.4f);
    // The picture's height covers 12.8 units. The skirt lies at 0.2 - 2.6 * 0.78 = -1.828 units,
    // and since rows grow downwards, subtracting that negative height moves the probe below the
    // middle, to about 64 percent of the height.
    const int skirt = static_cast<int>(h / 2.0f - (0.2f - 2.6f * 0.78f) * pixelsPerUnit);
    const Color cloth = picture.GetPixel(w / 2, skirt);
    EXPECT_FALSE(Near(cloth, background, 30)) << cloth;
    // The background's channels are 109, 114 and 189, so it would fail each of these three bounds.
    EXPECT_GT(cloth.r, 200);
    EXPECT_GT(cloth.g, 180);
    EXPECT_LT(cloth.b, 170) << "yellow";
}

TEST_F(CollectionSaveTest, LoadingASlotDressesTheBodyAndForgetsTheSelections) {
    Dress();
    SaveInto(5);
    Frames(2);
    RestartGame();
    OpenMenu();
    // This and the next assertion make sure the test can fail: there are selections to forget and
    // no dress is left over from before the restart, so the sundress seen below can come only from
    // the saved slot.
    ASSERT_FALSE(Records().SelectedProps.empty()) << "brows, eyes, mouth and bangs start selected";
    ASSERT_FALSE(Outfit().Dress);
    Menu().OnTemplateBtnClick(5);
    // Slots count from 0 and titles from 1.
    EXPECT_EQ(Menu().SlotTitle->text, "Outfit 6") << "the panel names its slot as its picture's title does";
    Menu().OnLoadTemplateBtnClick();
    EXPECT_TRUE(Records().SelectedProps.empty());
    ASSERT_TRUE(Outfit().Dress);
    EXPECT_EQ(Outfit().Dress->Name, "sundress_lemon");
    EXPECT_EQ(Shown("Clothes/Dress"), "sundress_lemon");
    ASSERT_TRUE(Controller().CurrentBackground);
    // The stage, the body's record and the slot must all refer to the same background model, not
    // to equal ones.
    EXPECT_EQ(Controller().CurrentBackground, Outfits()[5].Background);
    EXPECT_EQ(Outfit().Background, Outfits()[5].Background);
    EXPECT_FALSE(Menu().TemplatePanel->activeSelf());
}

// "Wear it" is offered only where an outfit was saved: a slot still as the add cell made it
// (the blank picture, the initial outfit) or one past the list would only strip the doll.
struct SlotState {
    // Becomes the last part of the generated test's name, so it must be unique and free of spaces
    // and punctuation.
    const char* name;
    std::function<void()> make;  // of slot 13
    bool offered;
};

class SlotOfferTest : public CollectionSaveTest, public testing::WithParamInterface<SlotState> {};

TEST_P(SlotOfferTest, WearItOnlyWhereAnOutfitWasSaved) {
    // Runs after SetUp, so each state is built on the fifteen slots and the open menu.
    GetParam().make();
    // The tee makes the worn outfit differ from the initial one. Without it, loading an initial
    // outfit would change nothing that the comparisons below could see.
    Select(*Find(Data().DataProps.UpperList, "tee_pink"));
    const std::string worn = Json(Outfit());
    const std::string list = File::ReadAllText(Data().TemplateLibraryPath);
    // The running list is kept as text as well as the file, because a change in memory need not
    // have reached the disk.
    const std::string outfits = [] {
        std::string all;
        for (const Template& outfit : Outfits()) all += Json(outfit);
        return all;
    }();
    const auto picture = File::ReadAllBytes(Picture(13));

    Cell(13).Find("Mask/Body/TemplateBtn")->GetComponent<Button>()->onClick.Invoke();
    ASSERT_TRUE(Menu().TemplatePanel->activeSelf());
    EXPECT_TRUE(Menu().TemplatePanel->Find("SaveBtn")->activeSelf());
    EXPECT_EQ(Menu().TemplatePanel->Find("LoadBtn")->activeSelf(), GetParam().offered);
    // Called even where the button is hidden, so the handler itself has to refuse a slot that is
    // not offered.
    Menu().OnLoadTemplateBtnClick();
    if (GetParam().offered) {
        EXPECT_NE(Json(Outfit()), worn);
        return;
    }
    EXPECT_EQ(Json(Outfit()), worn) << "the doll keeps her clothes";
    EXPECT_EQ(Shown("Clothes/Upper"), "tee_pink");
    std::string after;
    for (const Template& outfit : Outfits()) after += Json(outfit);
    EXPECT_EQ(after, outfits);
    EXPECT_EQ(File::ReadAllText(Data().TemplateLibraryPath), list);
    EXPECT_EQ(File::ReadAllBytes(Picture(13)), picture);
}

// An outfit counts as saved if its picture is not blank or if it differs from the initial one;
// either is enough, as the last two rows show. The list cut to 13 ends at index 12, just before
// the slot under test.
INSTANTIATE_TEST_SUITE_P(EachSlot, SlotOfferTest,
                         testing::Values(SlotState{"NeverSaved", [] {}, false},
                                         SlotState{"PastTheList", [] { TemplateServer::templateList().resize(13); }, false},
                                         SlotState{"SavedOutfit",
                                                   [] {
                                                       CollectionSaveTest::Dress();
                                                       CollectionSaveTest::SaveInto(13);
                                                       CollectionSaveTest::Frames(2);
                                                       // Takes the dress off again, so that it can come
                                                       // back only from the slot.
                                                       CollectionSaveTest::ResetOutfit();
                                                   },
                                                   true},
                                         SlotState{"InitialOutfitSavedWithItsPhotograph",
                                                   [] {
                                                       CollectionSaveTest::SaveInto(13);
                                                       CollectionSaveTest::Frames(2);
                                                   },
                                                   true},
                                         SlotState{"BlankPictureOfAnotherOutfit",
                                                   [] {
                                                       CollectionSaveTest::Dress();
                                                       // Written straight into the list without a save, so
                                                       // the slot's picture stays blank.
                                                       TemplateServer::templateList()[13] = CollectionSaveTest::Outfit().Clone();
                                                       CollectionSaveTest::ResetOutfit();
                                                   },
                                                   true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CollectionSaveTest, TheDisplayBodyIsNoBodyOfTheStage) {
    GameObject* display = TemplateController::Instance->Body();
    ASSERT_TRUE(display);
    // Saving dresses a body of its own, so that one must not be among the stage's bodies.
    for (const auto& body : Controller().gameObject()->childList()) EXPECT_NE(body.get(), display);
    Dress();
    const std::string outfit = Json(Outfit());
    SaveInto(1);
    Frames(2);
    EXPECT_EQ(Json(Outfit()), outfit) << "dressing the display body changes no outfit record";
    // Shows that the save did dress the display body; otherwise the unchanged record above would
    // prove nothing.
    EXPECT_EQ(Renderer("Clothes/Dress", *display).sprite->name, "sundress_lemon");
}

TEST_F(CollectionSaveTest, AFailedListWriteLeavesTheSlotAsItWas) {
    const auto before = Outfits();
    // The file must go before a folder can take its name. Only the list's path is blocked, so the
    // picture can still be staged and then has to be dropped.
    std::filesystem::remove(Data().TemplateLibraryPath);
    std::filesystem::create_directory(Data().TemplateLibraryPath);  // cannot be replaced by a file
    Dress();
    SaveInto(3);
    Frames(2);
    ExpectErrorLogged("outfit slot 4 not saved");
    EXPECT_EQ(static_cast<RecordingNativeSide*>(NativeSide::Installed())->TakeToasts(),
              std::vector<std::string>{"The outfit was not saved: its files cannot be written."});
    ASSERT_EQ(Outfits().size(), before.size());
    EXPECT_EQ(Json(Outfits()[3]), Json(before[3]));
    EXPECT_EQ(File::ReadAllBytes(Picture(3)), Blank());
    EXPECT_TRUE(Directory::GetFiles(PicDir(), "*.next").empty()) << "the staged picture is dropped";
}

// A kill between the two steps of a save leaves a staged picture; the next start decides by
// whether the outfit list on disk already holds its outfit.
TEST_F(CollectionSaveTest, AStartAfterAKillFinishesACommittedSaveAndDropsAnUncommittedOne) {
    Dress();
    Template dressed = Outfit().Clone();
    // Not a complete picture, only bytes that are easy to tell from the blank one; the checks
    // below compare bytes and never decode them.
    const std::vector<unsigned char> fresh = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // Slot 4: killed after the list was written. Slot 6: killed before.
    auto& list = TemplateServer::templateList();
    // The list is saved with the dressed outfit in slot 4 while slot 6 keeps the initial one. Both
    // slots then get a picture staged for the dressed outfit, so only slot 4's matches what the
    // disk holds.
    list[4] = dressed;
    Data().SaveTemplateLibrary();
    File::WriteAllBytes(Staged(4, dressed), fresh);
    File::WriteAllBytes(Staged(6, dressed), fresh);
    const std::string stale = Staged(2, Data().InitialTemplate);
    File::WriteAllBytes(PicDir() + "/TemplatePic2.png.zz.next", fresh);  // no fingerprint of ours
    RestartGame();
    EXPECT_EQ(File::ReadAllBytes(Picture(4)), fresh);
    EXPECT_EQ(Json(Outfits()[4]), Json(dressed));
    EXPECT_EQ(File::ReadAllBytes(Picture(6)), Blank());
    EXPECT_EQ(Json(Outfits()[6]), Json(Data().InitialTemplate));
    EXPECT_EQ(File::ReadAllBytes(Picture(2)), Blank());
    // None of the three leftovers remains: one became the picture of slot 4, the other two were
    // dropped.
    EXPECT_TRUE(Directory::GetFiles(PicDir(), "*.next").empty());
    EXPECT_TRUE(Logged(LogType::Warning, "its outfit was never saved"));
}

}  // namespace
