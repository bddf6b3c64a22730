/*
 * Checks the collection menu, which shows one cell per outfit slot in a scrolling row and ends it
 * with a cell that adds a slot. A slot is a numbered picture file together with an entry in the
 * outfit list, and the tests follow both through listing, adding and damage. Most of them lay down
 * pictures, restart the game and only then open the menu, so that it starts from those files. File
 * numbers, cell indices and the typed index count from 0, while the titles count from 1.
 */
#include "collection/CollectionFixture.h"

#include <filesystem>

#include "data/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace {

class CollectionMenuTest : public CollectionFixture {};

// Up to 99 pictures the row has one cell more than pictures, the add cell. At 100 that cell goes,
// and a row already past the limit, as 105 here, still shows all its pictures.
TEST_F(CollectionMenuTest, TheRowEndsWithTheAddCellBelowTheLimitOnly) {
    struct Case {
        int pictures, cells;
        bool addCell;
    };
    for (const Case c : {Case{10, 11, true}, Case{99, 100, true}, Case{100, 100, false}, Case{105, 105, false}}) {
        SCOPED_TRACE(c.pictures);
        HavePictures(c.pictures);
        RestartGame();
        OpenMenu();
        EXPECT_EQ(Menu().TemplateCount(), c.pictures);
        EXPECT_EQ(List().totalCount, c.cells);
        GameObject& last = Cell(c.cells - 1);
        EXPECT_EQ(last.Find("Mask/Body/TemplateAdd")->activeSelf(), c.addCell);
        // The add cell has no title; a picture's cell has its index plus one, so the last cell of
        // 100 reads "100".
        EXPECT_EQ(last.Find("Title")->GetComponent<::Text>()->text, c.addCell ? "" : std::to_string(c.cells));
    }
}

TEST_F(CollectionMenuTest, TheAddCellAddsOneSlotUpToTheLimit) {
    HavePictures(99);
    RestartGame();
    OpenMenu();
    const std::size_t outfits = Outfits().size();
    // Pictures 0 to 98 fill the cells before it, so cell 99 is the add cell. Its click creates
    // picture 99, and the same place in the row becomes an ordinary slot.
    GameObject& add = Cell(99);
    ASSERT_TRUE(add.Find("Mask/Body/TemplateAdd")->activeSelf());
    add.GetComponent<LoopScrollCallback>()->OnAddTemplateBtnClick();
    EXPECT_EQ(File::ReadAllBytes(Picture(99)), Blank());
    EXPECT_EQ(Menu().TemplateCount(), 100);
    EXPECT_EQ(List().totalCount, 100) << "no add cell at the limit";
    ASSERT_EQ(Outfits().size(), outfits + 1);
    EXPECT_EQ(Json(Outfits().back()), Json(Data().InitialTemplate));
    EXPECT_EQ(SavedOutfits().size(), outfits + 1) << "a single add writes the outfit list";
}

// Twelve pictures are enough to tell number order from name order, in which TemplatePic10 would
// come before TemplatePic2.
TEST_F(CollectionMenuTest, PicturesListInNumericOrderWithTitlesFromOne) {
    HavePictures(12);
    RestartGame();
    OpenMenu();
    ASSERT_EQ(Menu().TemplateCount(), 12);
    for (int n = 0; n < 12; ++n) EXPECT_EQ(Menu().files[n], Picture(n));
    EXPECT_EQ(Title(10), "11");
    EXPECT_EQ(Cell(10).name, "Item10");
    EXPECT_EQ(Title(9), "10");
}

TEST_F(CollectionMenuTest, FilesWithoutASlotNumberAreSkippedWithAWarning) {
    // The strays cover no number, a letter, a leading zero, a minus sign, a number too large for
    // an int and a foreign name. Reading "07" as 7 would give slot 7 two pictures.
    for (const char* stray : {"TemplatePic.png", "TemplatePicX.png", "TemplatePic07.png", "TemplatePic-3.png",
                              "TemplatePic99999999999999999999.png", "holiday.png"})
        File::WriteAllBytes(PicDir() + "/" + stray, Blank());
    OpenMenu();
    EXPECT_TRUE(Logged(LogType::Warning, "carries no slot number"));
    EXPECT_EQ(Menu().TemplateCount(), 10);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(Menu().files[n], Picture(n));
    EXPECT_EQ(Title(9), "10");
}

TEST_F(CollectionMenuTest, AfterADamagedCollectionPicturesBeyondTheListAreNotShown) {
    HavePictures(30);
    // The text is cut off inside its array, so parsing fails at the restart and IsException is
    // set. The menu then shows only as many of the thirty pictures as there are outfits, and the
    // add cell after them.
    File::WriteAllText(Data().TemplateLibraryPath, "{\"TemplateList\": [");
    RestartGame();
    ASSERT_TRUE(Data().IsException);
    OpenMenu();
    EXPECT_TRUE(Logged(LogType::Warning, "the damaged collection has no outfit 11"));
    EXPECT_EQ(Menu().TemplateCount(), static_cast<int>(Outfits().size()));
    EXPECT_EQ(List().totalCount, Menu().TemplateCount() + 1);
}

TEST_F(CollectionMenuTest, AnUndamagedShortListKeepsEveryPicture) {
    // Ten slots added at once and never saved leave more pictures than outfits: not a fault.
    HavePictures(20);
    RestartGame();
    ASSERT_FALSE(Data().IsException);
    OpenMenu();
    EXPECT_EQ(Menu().TemplateCount(), 20);
}

// Without the directory there is not even an add cell, unlike in a row that merely has few
// pictures.
TEST_F(CollectionMenuTest, NoPictureDirectoryLeavesTheRowEmpty) {
    std::filesystem::remove_all(PicDir());
    OpenMenu();
    EXPECT_EQ(Menu().TemplateCount(), 0);
    EXPECT_TRUE(List().cells().empty());
}

TEST_F(CollectionMenuTest, AnUnreadablePictureShowsNothingAndTheRowGoesOn) {
    File::WriteAllText(Picture(3), "not a picture");
    OpenMenu();
    EXPECT_FALSE(Cell(3).Find("Mask/Body")->GetComponent<Image>()->sprite);
    EXPECT_TRUE(Logged(LogType::Warning, "no picture of a slot"));
    EXPECT_TRUE(Cell(4).Find("Mask/Body")->GetComponent<Image>()->sprite);
}

// With 40 pictures the valid indices are 0 to 40, the last being the add cell. Anything else must
// leave the row where it stands.
TEST_F(CollectionMenuTest, TheIndexInputScrollsToTheTypedCellOnly) {
    HavePictures(40);
    RestartGame();
    OpenMenu();
    // The content moves left as the row scrolls on, so its x is negated to make the offset grow
    // towards the end.
    auto offset = [] { return -List().contentPosition().x; };
    auto type = [](const std::string& text) {
        Menu().IndexInput->SetText(text);
        Menu().OnIndexInputEnd();
        Frames(90);
    };
    type("20");
    const float atTwenty = offset();
    EXPECT_GT(atTwenty, 0);
    // Each text is typed with the row at cell 20, so a wrongly accepted one would move it: "2x"
    // read as 2 or an empty text read as 0 would both scroll back.
    for (const std::string ignored : {"41", "-1", "abc", "", "2x", "99999999999"}) {
        SCOPED_TRACE(ignored);
        type(ignored);
        EXPECT_EQ(offset(), atTwenty);
    }
    type("40");  // the add cell
    EXPECT_GT(offset(), atTwenty);
    type("0");
    EXPECT_EQ(offset(), 0);
    Menu().OnScrollEndBtnClick();
    Frames(90);
    EXPECT_TRUE(List().cells().count(40)) << "the end shows the add cell";
    Menu().OnScrollHeadBtnClick();
    Frames(90);
    EXPECT_EQ(offset(), 0);
}

// The ten slots come as a whole: starting at 95, numbers 95 to 104 are created although the limit
// is 100.
TEST_F(CollectionMenuTest, AddingTenAt95GoesPastTheLimit) {
    HavePictures(95);
    RestartGame();
    OpenMenu();
    const std::size_t outfits = Outfits().size();
    Menu().OnAddTemplateBtnClick();
    for (int n = 95; n < 105; ++n) EXPECT_EQ(File::ReadAllBytes(Picture(n)), Blank()) << n;
    EXPECT_EQ(Menu().TemplateCount(), 105);
    EXPECT_EQ(List().totalCount, 105) << "no add cell";
    EXPECT_EQ(Outfits().size(), outfits + 10);
    // Unlike the add cell, which saves the list at once, adding ten changes the outfits in memory
    // only.
    EXPECT_EQ(SavedOutfits().size(), outfits) << "the list file waits for the next save";
    EXPECT_TRUE(List().cells().count(104)) << "the row shows its end";
}

TEST_F(CollectionMenuTest, ASlotButtonOpensThePanelForThatSlot) {
    OpenMenu();
    Cell(4).Find("Mask/Body/TemplateBtn")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Menu().index, 4);
    EXPECT_TRUE(Menu().TemplatePanel->activeSelf());
    // The fixture starts with ten pictures, so cell 10 is the add cell. Its button adds a slot
    // instead of opening the panel, and the chosen index stays at 4.
    Cell(10).Find("Mask/Body/TemplateBtn")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Menu().TemplateCount(), 11) << "the add cell adds a slot";
    EXPECT_EQ(Menu().index, 4);
}

}  // namespace
