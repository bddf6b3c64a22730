// Creates new outfit slots (a blank picture and an initial outfit) and commits a slot save: a
// slot's outfit and its picture change together or not at all, whenever the game is killed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/GameManager.h"
#include "data/PlayerRecords.h"

class TemplateServer {
public:
    // Private data directory + "/TemplatePics".
    static std::string imagePath();
    // The data manager's outfit list, the very list it saves.
    static std::vector<Template>& templateList();

    // Slot numbers end here: the add card stops at the slot limit and adding ten passes it by
    // little, so a picture numbered beyond is no slot of the game's.
    static constexpr int MaxPictureNumber = 10 * GameManager::TEMPLATE_MAX_COUNT - 1;
    // The number in "TemplatePic<number>.png", written as the game writes it and at most
    // MaxPictureNumber; nothing otherwise.
    static std::optional<int> PictureNumber(const std::string& path);
    // The shipped picture of a slot never saved.
    static std::vector<unsigned char> BlankPicture();

    // Copies the shipped blank picture to picture `index`; an error when that picture exists.
    static void AddTemplateImage(int index);
    // At start-up: gives every number below the highest picture's its blank picture, so the
    // cell at position i shows picture i and adding a slot finds its number free.
    static void FillMissingPictures();
    // Appends a copy of the initial outfit to the outfit list.
    static void AddTemplateData();
    // Adds slot `index` (the next one): its blank picture and an initial outfit in one save.
    // Throws when it could not be saved, and then nothing changed.
    static void AddSlot(int index);
    // Pads the outfit list with initial outfits until it has an entry `index`.
    static void PadTemplateList(int index);

    // The name a slot's new picture is written under until the save commits. It carries a
    // fingerprint of the outfit, so a start after a kill can tell whether the outfit list on
    // disk already holds the outfit the picture shows.
    static std::string StagedPictureName(int index, const Template& outfit);
    // Puts the outfit into slot `index` (padding the list), writes the outfit list (the commit
    // point) and then moves the staged picture into place; returns the picture's path.
    static std::string CommitSlot(int index, const Template& outfit, const std::string& stagedPicture);
    // At start-up: finishes the saves whose outfit list was written, drops the others.
    static void RecoverSlotSaves();
    // At start-up: a picture whose slot has no outfit in the list is renamed aside
    // ("TemplatePic12.png.unlisted"), so that no slot offers an outfit loading cannot give.
    static void KeepUnlistedPicturesAside();
};
