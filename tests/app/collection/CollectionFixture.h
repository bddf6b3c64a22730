// The game scene with the collection menu open on a picture directory of a chosen size.
#pragma once

#include <string>
#include <vector>

#include "app/character/CharacterFixture.h"
#include "collection/CollectionMenu.h"
#include "collection/LoopScrollCallback.h"
#include "collection/TemplateController.h"
#include "collection/TemplateServer.h"
#include "platform/io/Files.h"
#include "platform/ui/LoopScrollRect.h"
#include "platform/ui/Text.h"

// A test that needs more slots calls HavePictures, then RestartGame, then OpenMenu, so that
// start-up sees the files before the menu counts them.
class CollectionFixture : public CharacterFixture {
protected:
    static CollectionMenu& Menu() {
        GameObject* menu = UIController::Instance->Menus->Find("CollectionMenu");
        return *menu->GetComponent<CollectionMenu>();
    }
    static LoopScrollRect& List() { return *Menu().SlotList; }
    static std::string PicDir() { return Application::persistentDataPath() + "/TemplatePics"; }
    static std::string Picture(int n) { return PicDir() + "/TemplatePic" + std::to_string(n) + ".png"; }
    static std::vector<unsigned char> Blank() {
        return File::ReadAllBytes(Application::streamingAssetsPath() + "/TemplatePic.png");
    }

    // Slots up to `count`, as the add cell makes them: blank pictures and initial outfits, saved
    // (the first start made ten).
    static void HavePictures(int count) {
        const auto blank = Blank();
        // Begins after the pictures of the first start, so those keep their bytes: a count of 12
        // writes numbers 10 and 11, and a count of 10 writes none.
        for (int n = DataManager::TemplatePicCount; n < count; ++n) File::WriteAllBytes(Picture(n), blank);
        // Takes the last slot's index, not a count: 11 stands for twelve slots.
        TemplateServer::PadTemplateList(count - 1);
        // Start-up keeps aside the pictures that the saved list has no outfit for, so an unsaved
        // list would lose the new slots at the next restart.
        Data().SaveTemplateLibrary();
    }
    static void OpenMenu() {
        Menu().gameObject()->SetActive(true);
        Frames(1);
    }
    // The cell bound to slot `index`, scrolled into view.
    static GameObject& Cell(int index) {
        // Refilling binds the cells anew, so call this again for another slot and don't hold on to
        // an earlier reference.
        List().RefillCells(index);
        const auto cells = List().cells();
        const auto found = cells.find(index);
        if (found == cells.end()) {
            std::string shown;
            for (const auto& entry : cells) shown += " " + std::to_string(entry.first);
            // Throwing ends the test with the indices that were in view, which tells a short row
            // from a wrong scroll position.
            throw std::runtime_error("no cell " + std::to_string(index) + " in view, only" + shown);
        }
        return *found->second;
    }
    static std::string Title(int index) { return Cell(index).Find("Title")->GetComponent<::Text>()->text; }
    static const std::vector<Template>& Outfits() { return ItemsOf(Data().DataTemplateLibrary.TemplateList); }
    static std::string Json(const Template& outfit) { return JsonRecord::Text(outfit); }
    // Reads the file, not the list in memory, so a test can tell a saved slot from one that only
    // the running game knows.
    static std::vector<Template> SavedOutfits() {
        return ItemsOf(JsonRecord::Parse<TemplateLibrary>(File::ReadAllText(Data().TemplateLibraryPath)).TemplateList);
    }
};
