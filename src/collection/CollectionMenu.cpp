/*
 * Runs the row of saved outfits: it lists the slot pictures on disk, fills cells with them, and
 * saves to, loads from or scrolls to a slot. ListPictures rebuilds `files` and the list's cell
 * count, so it has to run before the row is filled. A tap on a cell stores `index`, which saving
 * and loading then act on. Saving goes through the display body, which is dressed and photographed
 * in place of the one on stage; loading dresses the current body and gives its background to every
 * body.
 */
#include "collection/CollectionMenu.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/outfits/OutfitStep.h"
#include "collection/TemplateController.h"
#include "collection/TemplateServer.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "localisation/LocialManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoopScrollRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// A slot picture is the display camera's size; anything far bigger is not one of ours.
constexpr std::size_t MaxPictureBytes = 16 << 20;
// At 4 bytes a pixel, a square of this side already takes 64 MB once decoded.
constexpr std::uint32_t MaxPictureSide = 4096;

// The width and height a PNG's header declares, so that a huge picture is refused before decoding.
bool PngSize(const std::vector<unsigned char>& bytes, std::uint32_t& width, std::uint32_t& height) {
    // A PNG opens with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each;
    // width and height follow at 16 and 20 and end at byte 24.
    if (bytes.size() < 24) return false;
    // PNG numbers are big-endian: 00 00 01 68 reads as 360. Widening each byte before the shift
    // keeps the top one out of the sign bit of an int.
    auto word = [&](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
               std::uint32_t{bytes[at + 3]};
    };
    width = word(16);
    height = word(20);
    return true;
}

// Throws rather than returning null, so callers can use the reference at once. It belongs to the
// body current now and should be fetched anew for each action.
BodyDecorator& CurrentDecorator() {
    BodyController* controller = BodyController::Instance;
    BodyDecorator* decorator = controller && controller->Body ? controller->Body->GetComponent<BodyDecorator>() : nullptr;
    if (!decorator) throw std::logic_error("no current body with an outfit");
    return *decorator;
}

void Hide(const Ref<GameObject>& panel) {
    if (panel) panel->SetActive(false);
}
}

void CollectionMenu::Start() {
    Content = gameObject()->Find("Scroll View/Viewport/Content");
    PicDir = Application::persistentDataPath() + "/TemplatePics";
    // The built position is kept because OnTemplateBtnClick moves the button to 0 and must be able
    // to put it back.
    if (GameObject* save = TemplatePanel ? TemplatePanel->Find("SaveBtn") : nullptr) {
        saveButton = save->GetComponent<RectTransform>();
        if (saveButton) saveButtonX = saveButton->anchoredPosition.x;
    }
    // The list fills as many cells as its laid-out view holds.
    Canvas::LayoutAll();
    if (ListPictures() && SlotList) SlotList->RefillCells(0);
}

// Lists the folder anew, then fills from the end of the row, where added slots appear.
void CollectionMenu::FillLoopScrollList() {
    if (ListPictures() && SlotList) SlotList->RefillCellsFromEnd();
}

// Without the folder it returns false and leaves `files` and the cell count untouched, so callers
// skip the refill.
bool CollectionMenu::ListPictures() {
    if (!Directory::Exists(PicDir)) return false;
    // A picture without an outfit would offer what loading cannot give; start-up kept it aside.
    const DataManager* data = DataManager::Instance;
    // With no data manager this is 0, so no picture is listed.
    const int listed = data ? static_cast<int>(ItemsOf(data->DataTemplateLibrary.TemplateList).size()) : 0;
    std::vector<std::pair<int, std::string>> numbered;
    for (std::string& path : Directory::GetFiles(PicDir, "*.png")) {
        // The number counts from 0: with 20 outfits, 19 is the last one accepted, and 20 is
        // reported as outfit 21.
        const auto number = TemplateServer::PictureNumber(path);
        if (!number) {
            Debug::LogWarning("outfit picture " + path + " skipped: its name carries no slot number of the game's");
        } else if (*number >= listed) {
            Debug::LogWarning("outfit picture " + path + " skipped: the collection has no outfit " + std::to_string(*number + 1));
        } else {
            numbered.emplace_back(*number, std::move(path));
        }
    }
    // Sorted by number and not by path, since as text 10 would come before 2.
    std::sort(numbered.begin(), numbered.end());
    files.clear();
    for (auto& [number, path] : numbered) files.push_back(std::move(path));
    if (SlotList) SlotList->totalCount = CellCount();
    return true;
}

// One cell more than there are slots, until the limit is reached: 20 slots under a higher limit
// give 21 cells.
int CollectionMenu::CellCount() const { return TemplateCount() + (TemplateCount() < GameManager::TEMPLATE_MAX_COUNT ? 1 : 0); }

// A failure leaves the image as it was and logs a warning instead of throwing, so one bad file
// does not stop the row. An index past the pictures, such as the extra cell's, returns silently.
void CollectionMenu::LoadTemplateImage(int index, Image& image) const {
    if (index < 0 || index >= TemplateCount()) return;
    const std::string& path = files[static_cast<std::size_t>(index)];
    std::vector<unsigned char> bytes;
    try {
        // Asked before reading, so that an oversized file is never brought into memory.
        if (std::filesystem::file_size(path) > MaxPictureBytes) throw IOError("larger than a slot picture can be");
        bytes = File::ReadAllBytes(path);
    } catch (const std::exception& error) {
        Debug::LogWarning("outfit picture " + path + " not shown: " + error.what());
        return;
    }
    std::uint32_t width = 0, height = 0;
    auto texture = std::make_shared<Texture2D>(156, 297);
    // The order matters: PngSize fills in the sides that the next tests compare, and the decoding
    // comes last, once both are within the limit.
    if (!PngSize(bytes, width, height) || width > MaxPictureSide || height > MaxPictureSide || !texture->LoadImage(bytes)) {
        Debug::LogWarning("outfit picture " + path + " not shown: it is no picture of a slot");
        return;
    }
    // Larger than the display camera takes them (another program's picture): kept at full size,
    // ten of them would hold hundreds of MB and slow the row down.
    if (const TemplateController* display = TemplateController::Instance; display && display->templateCamera) {
        const ScreenRect slot = display->PictureRect();
        texture->ShrinkToFit(static_cast<int>(std::lround(slot.width)), static_cast<int>(std::lround(slot.height)));
    }
    image.sprite = Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f});
}

// Null is an ordinary answer for a slot that has no cell in the row just now. Inactive cells are
// passed over, as one put aside may still carry a slot's name.
Image* CollectionMenu::CellImage(int slot) const {
    if (!Content) return nullptr;
    const std::string name = "Item" + std::to_string(slot);
    for (const auto& cell : Content->childList())
        if (cell->activeSelf() && cell->name == name)
            if (GameObject* body = cell->Find("Mask/Body")) return body->GetComponent<Image>();
    return nullptr;
}

bool CollectionMenu::HoldsSavedOutfit(int slot) const {
    const DataManager* data = DataManager::Instance;
    const auto& outfits = ItemsOf(data->DataTemplateLibrary.TemplateList);
    if (slot < 0 || slot >= static_cast<int>(outfits.size())) return false;
    // Compared as JSON text, so two outfits are the same when everything written out is the same,
    // whichever objects hold it.
    if (JsonRecord::Text(outfits[static_cast<std::size_t>(slot)]) != JsonRecord::Text(data->InitialTemplate)) return true;
    // The initial outfit saved on purpose has its photograph; a slot never saved the blank.
    if (slot >= TemplateCount()) return false;
    const std::string& path = files[static_cast<std::size_t>(slot)];
    try {
        const std::vector<unsigned char> blank = TemplateServer::BlankPicture();
        std::error_code unknown;
        // The size is compared first, so the file is read only when the sizes match. If the size
        // cannot be had, file_size returns the largest value, which differs from the blank's, and
        // the slot counts as saved.
        return std::filesystem::file_size(path, unknown) != blank.size() || File::ReadAllBytes(path) != blank;
    } catch (const std::exception& error) {
        Debug::LogWarning("outfit slot " + std::to_string(slot + 1) + " cannot be told from a blank one: " + error.what());
        // In doubt the slot counts as saved, so that a real outfit is not kept from being worn.
        return true;
    }
}

void CollectionMenu::OnTemplateBtnClick(int slot) {
    // Stored even without a panel, because saving and loading take their slot from here.
    index = slot;
    if (!TemplatePanel) return;
    const bool wearable = HoldsSavedOutfit(slot);
    if (GameObject* load = TemplatePanel->Find("LoadBtn")) load->SetActive(wearable);
    // Alone, "Save here" stands in the middle of the panel.
    if (saveButton) saveButton->anchoredPosition.x = wearable ? saveButtonX : 0;
    if (Text* title = SlotTitle.Get()) {
        // Slots are numbered from 1 on screen, as under their pictures.
        title->text = Singleton<LocialManager>::Instance()->GetLocialFormat("collection_slot", {std::to_string(slot + 1)}, "{0}");
    }
    TemplatePanel->SetActive(true);
}

void CollectionMenu::OnTemplateBtnClick(GameObject& cell) { OnTemplateBtnClick(cell.GetSiblingIndex()); }

void CollectionMenu::OnSaveTemplateBtnClick() {
    // A reference to what the body wears now. ShowTemplate therefore gets a clone, as the body may
    // change before the list is written a frame later.
    const Template& outfit = CurrentDecorator().BodyTemplate;
    TemplateController* display = TemplateController::Instance;
    GameObject* body = display ? display->Body() : nullptr;
    if (!body) throw std::logic_error("the collection has no display body");
    outfit.Load(*body, display->BackgroundTran.Get());
    // The outfit list is written with the picture, one frame later.
    display->ShowTemplate(index, outfit.Clone());
    Hide(TemplatePanel);
}

void CollectionMenu::OnLoadTemplateBtnClick() {
    // The button is hidden for such slots, but the handler checks again; this also keeps a
    // negative or too large index from the lookup below.
    if (!HoldsSavedOutfit(index)) {
        Debug::LogWarning("outfit slot " + std::to_string(index + 1) + " holds no saved outfit to wear");
        return;
    }
    BodyDecorator& decorator = CurrentDecorator();
    const Template outfit = TemplateServer::templateList()[static_cast<std::size_t>(index)];
    // Made before the first change and alive until the function ends, so it spans the changes to
    // body, records and background together.
    OutfitStep step(OutfitStep::Reach::Stage);
    decorator.LoadTemplate(outfit);
    // The recorded positions belong to the former outfit and would show the wrong items as chosen.
    if (auto* recorder = decorator.GetComponent<Recorder>()) recorder->SelectedProps.clear();
    BodyController& controller = *BodyController::Instance;
    // The controller and every body's outfit get the same background, so they agree whichever body
    // is current.
    controller.CurrentBackground = outfit.Background;
    for (const auto& body : controller.gameObject()->childList())
        if (auto* each = body->GetComponent<BodyDecorator>()) each->BodyTemplate.Background = outfit.Background;
    Hide(TemplatePanel);
}

void CollectionMenu::OnScrollHeadBtnClick() {
    if (SlotList) SlotList->ScrollToCell(0, ScrollSpeed);
}

void CollectionMenu::OnScrollEndBtnClick() {
    // The last cell, which is the extra one while the collection has room.
    if (SlotList) SlotList->ScrollToCell(CellCount() - 1, ScrollSpeed);
}

void CollectionMenu::OnIndexInputEnd() {
    if (!IndexInput || !SlotList) return;
    const std::string& text = IndexInput->text();
    int cell = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cell);
    // The whole text must be a number within the row: "12" goes to cell 12, while "", "12a" and
    // "-1" leave the row where it is.
    if (error != std::errc{} || end != text.data() + text.size() || cell < 0 || cell >= CellCount()) return;
    SlotList->ScrollToCell(cell, ScrollSpeed);
}

void CollectionMenu::OnAddTemplateBtnClick() {
    // Taken once, before the loop: with 20 slots, the new pictures are numbered 20 to 29.
    const int first = TemplateCount();
    for (int i = 0; i < 10; ++i) {
        // Picture and outfit are added in pairs because ListPictures skips a picture whose outfit
        // is missing; the row is refilled only after all ten.
        TemplateServer::AddTemplateImage(first + i);
        TemplateServer::AddTemplateData();
    }
    FillLoopScrollList();
}

void CollectionMenu::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["index"] = index;
    out["TemplateCount"] = TemplateCount();
    // One above TemplateCount while the extra cell is there, equal to it once the collection is
    // full.
    out["cellCount"] = CellCount();
}
