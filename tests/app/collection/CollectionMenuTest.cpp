/*
 * Runs the collection menu against real picture files and a real outfit list, and checks that the
 * two stay in step. A slot needs both a picture and an outfit, so the tests put either side out of
 * order, restart the game or reopen the menu, and look at the row, the files and the log. Start-up
 * keeps aside pictures without outfits and then fills gaps in the numbering; the menu counts what
 * is left and, below a hundred slots, ends the row with an add cell. Picture numbers and cell
 * indices count from zero, titles and log messages from one.
 */
#include "app/collection/CollectionFixture.h"

#include <filesystem>
#include <functional>

#include "data/GameManager.h"
#include "platform/render/Texture2D.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace {

class CollectionMenuTest : public CollectionFixture {};

TEST_F(CollectionMenuTest, TheRowEndsWithTheAddCellBelowTheLimitOnly) {
    struct Case {
        int pictures, cells;
        bool addCell;
    };
    // The counts must rise from case to case: all cases share one directory, and HavePictures only
    // adds. Below 100 the add cell makes one cell more than pictures, so 99 gives 100 cells; 100
    // and 105 give exactly their own number.
    for (const Case c : {Case{10, 11, true}, Case{99, 100, true}, Case{100, 100, false}, Case{105, 105, false}}) {
        SCOPED_TRACE(c.pictures);
        HavePictures(c.pictures);
        RestartGame();
        OpenMenu();
        EXPECT_EQ(Menu().TemplateCount(), c.pictures);
        EXPECT_EQ(List().totalCount, c.cells);
        // With 100 pictures the last cell has index 99 and the title "100", the same as the cell
        // count. An add cell has no title.
        GameObject& last = Cell(c.cells - 1);
        EXPECT_EQ(last.Find("Mask/Body/TemplateAdd")->activeSelf(), c.addCell);
        EXPECT_EQ(last.Find("Title")->GetComponent<::Text>()->text, c.addCell ? "" : std::to_string(c.cells));
    }
}

TEST_F(CollectionMenuTest, TheAddCellAddsOneSlotUpToTheLimit) {
    HavePictures(99);
    RestartGame();
    OpenMenu();
    const std::size_t outfits = Outfits().size();
    // With 99 pictures at indices 0 to 98, index 99 is the add cell, and the new picture takes
    // that same number.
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

TEST_F(CollectionMenuTest, AnAddThatCannotBeSavedAddsNoSlotAndSaysSo) {
    OpenMenu();
    const std::size_t outfits = Outfits().size();
    std::filesystem::remove(Data().TemplateLibraryPath);
    std::filesystem::create_directory(Data().TemplateLibraryPath);  // cannot be replaced by a file
    auto& native = *static_cast<RecordingNativeSide*>(NativeSide::Installed());
    // Empties the toasts collected so far, so the list compared below holds only what this add
    // reports.
    native.TakeToasts();
    Cell(10).GetComponent<LoopScrollCallback>()->OnAddTemplateBtnClick();
    EXPECT_FALSE(std::filesystem::exists(Picture(10))) << "no picture without its outfit";
    EXPECT_EQ(Outfits().size(), outfits);
    EXPECT_EQ(Menu().TemplateCount(), 10);
    EXPECT_EQ(native.TakeToasts(), std::vector<std::string>{"The outfit was not saved: its files cannot be written."});
    // The message counts slots from one, so slot 11 belongs to picture number 10.
    ExpectErrorLogged("outfit slot 11 not added");
    std::filesystem::remove(Data().TemplateLibraryPath);
}

TEST_F(CollectionMenuTest, PicturesListInNumericOrderWithTitlesFromOne) {
    HavePictures(12);
    RestartGame();
    OpenMenu();
    ASSERT_EQ(Menu().TemplateCount(), 12);
    // Twelve pictures are enough to tell the orders apart: sorted as text, TemplatePic10 would
    // come before TemplatePic2.
    for (int n = 0; n < 12; ++n) EXPECT_EQ(Menu().files[n], Picture(n));
    EXPECT_EQ(Title(10), "11");
    EXPECT_EQ(Cell(10).name, "Item10");
    EXPECT_EQ(Title(9), "10");
}

TEST_F(CollectionMenuTest, FilesWithoutASlotNumberAreSkippedWithAWarning) {
    // Each name fails in its own way: no number, a letter, a leading zero, a minus sign, a number
    // too large for an int, and another name altogether. Accepting 07 would give slot 7 two files.
    for (const char* stray : {"TemplatePic.png", "TemplatePicX.png", "TemplatePic07.png", "TemplatePic-3.png",
                              "TemplatePic99999999999999999999.png", "holiday.png"})
        File::WriteAllBytes(PicDir() + "/" + stray, Blank());
    OpenMenu();
    EXPECT_TRUE(Logged(LogType::Warning, "carries no slot number"));
    EXPECT_EQ(Menu().TemplateCount(), 10);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(Menu().files[n], Picture(n));
    EXPECT_EQ(Title(9), "10");
}

// A picture whose slot has no outfit would show an outfit that "Wear it" cannot give: it is kept
// aside at start-up, on the run that finds the list short and on every later one.
TEST_F(CollectionMenuTest, PicturesWithoutOutfitsAreKeptAsideNotOffered) {
    struct Case {
        const char* name;
        std::function<void()> shorten;  // leaves a list of ten outfits beside 30 pictures
    };
    // Read before HavePictures lengthens the list, so it still holds the ten outfits of the first
    // start.
    const std::string ten = File::ReadAllText(Data().TemplateLibraryPath);
    const Case cases[] = {{"a damaged list, replaced by the shipped one",
                           [] { File::WriteAllText(Data().TemplateLibraryPath, "{\"TemplateList\": ["); }},
                          // The shipped list written back by a save after a damage, or ten slots added at once and never saved.
                          {"a whole list of ten", [&ten] { File::WriteAllText(Data().TemplateLibraryPath, ten); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass writes pictures 10 to 29 and a list of thirty again; shorten then cuts back
        // only the list file, and the restart meets the mismatch.
        HavePictures(30);
        c.shorten();
        RestartGame();
        EXPECT_TRUE(Logged(LogType::Warning, "kept aside as " + Picture(10) + ".unlisted: the collection has no outfit 11"));
        ASSERT_EQ(Outfits().size(), 10u);
        for (int n = 10; n < 30; ++n) {
            EXPECT_FALSE(File::Exists(Picture(n))) << n;
            EXPECT_TRUE(File::Exists(Picture(n) + ".unlisted")) << n;
        }
        OpenMenu();
        EXPECT_EQ(Menu().TemplateCount(), 10);
        EXPECT_EQ(List().totalCount, 11);
        // The second restart finds a list and pictures that already agree, and the files ending in
        // .unlisted must not come back as slots.
        RestartGame();
        OpenMenu();
        EXPECT_EQ(Menu().TemplateCount(), 10) << "the next run offers no more";
        // A slot added now gets a picture of its own, and the kept pictures stay.
        Cell(10).GetComponent<LoopScrollCallback>()->OnAddTemplateBtnClick();
        EXPECT_EQ(Menu().TemplateCount(), 11);
        EXPECT_TRUE(File::Exists(Picture(10) + ".unlisted"));
        // Undoes this pass, because the next one uses the same directory: the kept copies, the
        // picture just added and its eleventh outfit all go, leaving ten of each.
        for (int n = 10; n < 30; ++n) std::filesystem::remove(Picture(n) + ".unlisted");
        std::filesystem::remove(Picture(10));
        TemplateServer::templateList().resize(10);
        Data().SaveTemplateLibrary();
    }
}

TEST_F(CollectionMenuTest, APictureFarPastTheListIsKeptAsideBeforeGapsAreFilledUpToIt) {
    // The list has ten outfits, so number 25 leaves a gap from 10 to 24. Filling gaps first would
    // create fifteen blank pictures that have no outfits either.
    File::WriteAllBytes(Picture(25), Blank());
    RestartGame();
    EXPECT_TRUE(File::Exists(Picture(25) + ".unlisted"));
    EXPECT_EQ(Directory::GetFiles(PicDir(), "*.png").size(), 10u) << "no blank pictures for slots without outfits";
    OpenMenu();
    EXPECT_EQ(Menu().TemplateCount(), 10);
}

TEST_F(CollectionMenuTest, APictureKeptAsideTwiceKeepsBothCopies) {
    for (int round = 0; round < 2; ++round) {
        HavePictures(11);
        // The last byte is the round, so the two kept files can be told apart: the first takes
        // .unlisted, and the second finds that name in use and takes .unlisted.1.
        File::WriteAllBytes(Picture(10), {1, 2, static_cast<unsigned char>(round)});
        // HavePictures has just made an eleventh outfit; cutting the list back to ten leaves
        // picture 10 without one at the restart.
        TemplateServer::templateList().resize(10);
        Data().SaveTemplateLibrary();
        RestartGame();
    }
    EXPECT_EQ(File::ReadAllBytes(Picture(10) + ".unlisted"), (std::vector<unsigned char>{1, 2, 0}));
    EXPECT_EQ(File::ReadAllBytes(Picture(10) + ".unlisted.1"), (std::vector<unsigned char>{1, 2, 1}));
}

TEST_F(CollectionMenuTest, APictureThatCannotBeKeptAsideIsStillNotOffered) {
    HavePictures(11);
    TemplateServer::templateList().resize(10);
    Data().SaveTemplateLibrary();
    Directory::CreateDirectory(Picture(10) + ".unlisted");  // in the way of the rename
    RestartGame();
    ExpectErrorLogged(Picture(10) + " cannot be kept aside (");
    // The picture still has its slot name, so start-up alone cannot hide it. The menu has to
    // compare with the outfit list again when it opens.
    EXPECT_TRUE(File::Exists(Picture(10)));
    OpenMenu();
    EXPECT_TRUE(Logged(LogType::Warning, "skipped: the collection has no outfit 11"));
    EXPECT_EQ(Menu().TemplateCount(), 10);
}

TEST_F(CollectionMenuTest, NoPictureDirectoryLeavesTheRowEmpty) {
    // Removed after start-up and without a restart, so it is the menu itself that meets the
    // missing directory. Not even an add cell is shown.
    std::filesystem::remove_all(PicDir());
    OpenMenu();
    EXPECT_EQ(Menu().TemplateCount(), 0);
    EXPECT_TRUE(List().cells().empty());
}

TEST_F(CollectionMenuTest, AnUnreadablePictureShowsNothingAndTheRowGoesOn) {
    // The file still counts as slot 3, since slots go by name; only its image stays empty, and
    // slot 4 loads as usual.
    File::WriteAllText(Picture(3), "not a picture");
    OpenMenu();
    EXPECT_FALSE(Cell(3).Find("Mask/Body")->GetComponent<Image>()->sprite);
    EXPECT_TRUE(Logged(LogType::Warning, "no picture of a slot"));
    EXPECT_TRUE(Cell(4).Find("Mask/Body")->GetComponent<Image>()->sprite);
}

// Each picture told apart by its bytes, to see which ones a step rewrote.
std::vector<unsigned char> Marked(int n) {
    // Plain text and no real picture, which is enough where only the bytes of the files are
    // compared.
    const std::string mark = "picture " + std::to_string(n);
    return {mark.begin(), mark.end()};
}

TEST_F(CollectionMenuTest, MissingPictureNumbersGetTheBlankPictureAtStartUp) {
    for (int n = 0; n < 12; ++n)
        if (n != 3 && n != 7) File::WriteAllBytes(Picture(n), Marked(n));
    // The first start already made these two, so skipping them in the loop above is not enough to
    // leave gaps.
    for (int n : {3, 7}) std::filesystem::remove(Picture(n));
    // Without outfits for them, pictures 10 and 11 would be kept aside at the restart instead of
    // staying as slots.
    TemplateServer::PadTemplateList(11);  // twelve slots, with outfits
    Data().SaveTemplateLibrary();
    RestartGame();
    EXPECT_TRUE(Logged(LogType::Warning, "gave 2 missing outfit picture(s) the blank picture"));
    OpenMenu();
    ASSERT_EQ(Menu().TemplateCount(), 12);
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(Menu().files[n], Picture(n));
        EXPECT_EQ(File::ReadAllBytes(Picture(n)), n == 3 || n == 7 ? Blank() : Marked(n)) << n;
    }

    // The add cell's number is free: no slot loses its picture.
    Cell(12).GetComponent<LoopScrollCallback>()->OnAddTemplateBtnClick();
    // Had the gaps stayed, ten files would have been counted and the next slot would have been
    // number 10, which already has a picture. With both filled, the count is 12 and so is the
    // first free number.
    EXPECT_EQ(File::ReadAllBytes(Picture(12)), Blank());
    for (int n = 0; n < 12; ++n) {
        if (n != 3 && n != 7) {
            EXPECT_EQ(File::ReadAllBytes(Picture(n)), Marked(n)) << n;
        }
    }
}

TEST_F(CollectionMenuTest, AddingASlotNeverWritesOverAPicture) {
    for (int n = 0; n < 10; ++n) File::WriteAllBytes(Picture(n), Marked(n));
    OpenMenu();
    std::filesystem::remove(Picture(4));  // gone while the game runs: the row has 9 slots
    // Counts the files again: nine are left, so the add cell moves to index 9, although picture 9
    // still exists.
    Menu().FillLoopScrollList();
    const std::size_t outfits = Outfits().size();
    Cell(9).GetComponent<LoopScrollCallback>()->OnAddTemplateBtnClick();
    EXPECT_EQ(File::ReadAllBytes(Picture(9)), Marked(9));
    // The add is refused as a whole: the picture keeps its bytes and no outfit is appended without
    // one.
    EXPECT_EQ(Outfits().size(), outfits);
    ExpectErrorLogged("outfit slot 10 not added");
}

TEST_F(CollectionMenuTest, APictureNumberFarBeyondTheSlotsIsNoSlot) {
    // One past the highest number accepted as a slot, the smallest value that has to be refused.
    const int stray = TemplateServer::MaxPictureNumber + 1;
    File::WriteAllBytes(Picture(stray), Blank());
    RestartGame();
    OpenMenu();
    EXPECT_EQ(Menu().TemplateCount(), 10);
    // The ten pictures and the stray itself, which is neither renamed nor used as the end of a
    // range to fill.
    EXPECT_EQ(Directory::GetFiles(PicDir(), "*.png").size(), 11u) << "numbers up to it were filled";
    EXPECT_TRUE(Logged(LogType::Warning, "carries no slot number"));
    EXPECT_THROW(TemplateServer::AddTemplateImage(stray), std::out_of_range);
}

// A 4096 x 4096 picture of another program's would hold 64 MB a slot at its own size.
TEST_F(CollectionMenuTest, APictureLargerThanTheSlotsIsScaledDownWhenShown) {
    File::WriteAllBytes(Picture(2), Texture2D(4096, 4096, TextureFormat::RGB24).EncodeToPNG());
    OpenMenu();
    // The size at which a slot shows its picture is the upper bound for the texture kept in
    // memory.
    const ScreenRect slot = TemplateController::Instance->PictureRect();
    const auto& sprite = Cell(2).Find("Mask/Body")->GetComponent<Image>()->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_LE(sprite->texture->width(), slot.width);
    EXPECT_LE(sprite->texture->height(), slot.height);
    EXPECT_EQ(sprite->texture->width(), sprite->texture->height()) << "its proportions kept";
    // The sprite has to cover the reduced texture; a rect still at 4096 would reach beyond it.
    EXPECT_EQ(sprite->rect.width, sprite->texture->width());
    // Half the slot's width, clearly below the bound, so any scaling up would show as a different
    // width.
    const int small = static_cast<int>(slot.width) / 2;
    File::WriteAllBytes(Picture(3), Texture2D(small, small, TextureFormat::RGB24).EncodeToPNG());
    EXPECT_EQ(Cell(3).Find("Mask/Body")->GetComponent<Image>()->sprite->texture->width(), small)
        << "a picture that fits stays as it is";
}

TEST_F(CollectionMenuTest, TheIndexInputScrollsToTheTypedCellOnly) {
    HavePictures(40);
    RestartGame();
    OpenMenu();
    // The content moves left as the row scrolls on, so the negated x grows from 0 at the head.
    auto offset = [] { return -List().contentPosition().x; };
    auto type = [](const std::string& text) {
        Menu().IndexInput->SetText(text);
        Menu().OnIndexInputEnd();
        // Scrolling takes a number of frames, so the offset is read only after it has had time to
        // settle.
        Frames(90);
    };
    type("20");
    const float atTwenty = offset();
    EXPECT_GT(atTwenty, 0);
    // Forty pictures and the add cell have the indices 0 to 40, so 41 is just out of range. The
    // others are negative, not a number, empty, a number with a letter after it, and too large for
    // an int. The row must not move for any of them.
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

TEST_F(CollectionMenuTest, AddingTenAt95GoesPastTheLimit) {
    HavePictures(95);
    RestartGame();
    OpenMenu();
    const std::size_t outfits = Outfits().size();
    // This is the menu's own button, which adds ten slots at once, unlike the add cell's single
    // one. From 95 it fills numbers 95 to 104; the limit of 100 only decides whether the row still
    // ends with an add cell.
    Menu().OnAddTemplateBtnClick();
    for (int n = 95; n < 105; ++n) EXPECT_EQ(File::ReadAllBytes(Picture(n)), Blank()) << n;
    EXPECT_EQ(Menu().TemplateCount(), 105);
    EXPECT_EQ(List().totalCount, 105) << "no add cell";
    EXPECT_EQ(Outfits().size(), outfits + 10);
    EXPECT_EQ(SavedOutfits().size(), outfits) << "the list file waits for the next save";
    EXPECT_TRUE(List().cells().count(104)) << "the row shows its end";
}

TEST_F(CollectionMenuTest, ASlotButtonOpensThePanelForThatSlot) {
    OpenMenu();
    Cell(4).Find("Mask/Body/TemplateBtn")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Menu().index, 4);
    EXPECT_TRUE(Menu().TemplatePanel->activeSelf());
    Cell(10).Find("Mask/Body/TemplateBtn")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Menu().TemplateCount(), 11) << "the add cell adds a slot";
    // Adding through the cell does not select the new slot: the index stays on the one opened
    // before.
    EXPECT_EQ(Menu().index, 4);
}

}  // namespace
