/*
 * Offers the colours of the chosen prop as swatches and applies the one picked. Initialize gathers
 * the variants and the palette, and SpawnLumps turns them into toggles, each tagged with an index
 * that EntryOf later maps back to its list. A picked colour goes two ways: to the BodyController,
 * which shows it, and as a coloured copy of the prop into the body's outfit template. Locked
 * swatches carry a mask whose tap starts a rewarded video, and a successful unlock refreshes every
 * box on the screen.
 */
#include "menus/dressup/ColorBox.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/models/PropAssets.h"
#include "character/outfits/OutfitStep.h"
#include "data/Availability.h"
#include "data/DataManager.h"
#include "data/GameScreenState.h"
#include "data/IdentityTag.h"
#include "data/Misc.h"
#include "data/Streategy.h"
#include "localisation/LocalisedToast.h"
#include "menus/RewardedVideoUnlock.h"
#include "menus/UIController.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
// Returns the decorator's own template by reference, so what callers add changes the outfit being
// worn. With no decorated body there is nothing to return, hence the exception.
Template& CurrentOutfit() {
    GameObject* body = BodyController::Instance ? BodyController::Instance->Body.Get() : nullptr;
    auto* decorator = body ? body->GetComponent<BodyDecorator>() : nullptr;
    if (!decorator) throw std::logic_error("the colour box has no current body");
    return decorator->BodyTemplate;
}

// An unlocked colour shows at once wherever it is offered: both eyes' boxes show the same palette.
void RefreshEveryBox() {
    if (const GameScreenState* screen = GameScreenState::Current; screen && screen->ThirContentDup)
        for (ColorBox* box : screen->ThirContentDup->GetComponentsInChildren<ColorBox>(true)) box->RefreshLocks();
}
}

void ColorBox::OnEnable() { Initialize(); }

void ColorBox::OnDisable() { Empty(); }

void ColorBox::Initialize() {
    // Runs before the early return, so the old swatches go even when the new ones cannot be built.
    Empty();
    UIController* ui = UIController::Instance;
    if (!ui || !DataManager::Instance) return;
    category = ui->CategoryCode();
    // Stays null when no prop is chosen or when the one found is not a UnitModel. The variant list
    // is then empty, no swatches are made and the toggle handlers do nothing.
    unit =
        ui->PropIdentity ? std::dynamic_pointer_cast<UnitModel>(Streategy::SelectProp(category, ui->PropIdentity->Id)) : nullptr;
    dataItems = &DataManager::Instance->DataItem;
    if (!group) group = GetComponent<ToggleGroup>();
    lumpContent = gameObject()->Find("Scroll View/Viewport/Content");
    // Each prop's colours start at the row's first swatch.
    if (auto* scroll = lumpContent ? lumpContent->GetComponentInParent<ScrollRect>() : nullptr) scroll->ScrollToStart();
    colorPath = unit ? Streategy::SelectLumps(unit->Id.value_or("")) : std::vector<LumpRes>{};
    colorLump.reset();
    const auto& firItems = ItemsOf(dataItems->FirItems);
    // Indices outside the catalogue leave the palette unset, so only the variants are offered.
    if (ui->FirIndex >= 0 && ui->FirIndex < static_cast<int>(firItems.size())) {
        const auto& secItems = ItemsOf(firItems[ui->FirIndex].SecItems);
        if (ui->SecIndex >= 0 && ui->SecIndex < static_cast<int>(secItems.size())) colorLump = secItems[ui->SecIndex].ColorLumps;
    }
    if (!unit || !lumpContent) return;
    SpawnLumps(colorPath, 0);
    if (colorLump) {
        // Palette numbering continues after the variants: with 3 variants and 5 palette colours,
        // the palette swatches carry indices 3 to 7. EntryOf relies on this split.
        offset = static_cast<int>(colorPath.size());
        SpawnLumps(*colorLump, offset);
    }
}

void ColorBox::SpawnLumps(const std::vector<LumpRes>& colors, int firstIndex) {
    const bool forEye = std::dynamic_pointer_cast<EyeModel>(unit) != nullptr;
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        const LumpRes& colour = colors[i];
        const Availability availability = Availability::OfColour(colour);
        // A skipped colour still uses up its number, because the index is the place in the list
        // and not among the swatches. If entry 1 of 3 is unlisted, the swatches carry 0 and 2 and
        // still find the right entries.
        if (!availability.Listed) continue;
        GameObject* swatch = Prefab::Instantiate(LumpBlueprint, lumpContent.Get());
        GameObject* toggleObject = swatch->Find("Toggle");
        auto* toggle = toggleObject ? toggleObject->GetComponent<Toggle>() : nullptr;
        if (!toggle) throw std::runtime_error("the swatch template " + LumpBlueprint + " has no toggle");
        if (GameObject* mask = swatch->Find("LockedMask"); mask && availability.Locked) {
            mask->SetActive(true);
            // The handler keeps a Ref and checks it at the tap instead of trusting a raw pointer
            // to a swatch that may have been destroyed.
            Ref<GameObject> held = swatch;
            if (auto* button = mask->GetComponent<Button>())
                button->onClick.AddListener(*this, [this, held] {
                    if (GameObject* tapped = held.Get()) OnAdBtnClick(*tapped);
                });
        }
        toggle->SetGroup(group.Get());
        if (GameObject* background = toggleObject->Find("Background"))
            if (auto* image = background->GetComponent<Image>()) image->sprite = Sprite::Load(colour.IconPath.value_or(""));
        // An eye prop gets its own handler, since its two sides are coloured separately and must
        // be merged into one model.
        if (forEye) toggle->onValueChanged.AddListener(*this, &ColorBox::EyeLumpRespond);
        else toggle->onValueChanged.AddListener(*this, &ColorBox::LumpRespond);
        // The index says which entry the swatch stands for: variants first, then the palette.
        toggleObject->AddComponent<IdentityTag>()->IdentityInfo = {colour.Id.value_or(""), "", firstIndex + i, colour.UnlockType};
    }
}

const LumpRes* ColorBox::ChosenEntry(bool& isVariant) const {
    Toggle* active = Misc::GetActiveToggleFromGroup(group.Get());
    return active ? EntryOf(*active->gameObject(), isVariant) : nullptr;
}

const LumpRes* ColorBox::EntryOf(const GameObject& toggle, bool& isVariant) const {
    auto* tag = toggle.GetComponent<IdentityTag>();
    if (!tag) return nullptr;
    // Indices below the variant count belong to colorPath, the rest to the palette: with 3
    // variants, index 4 is palette entry 1. The returned pointer refers into this box's own lists,
    // so it holds only until the next Initialize replaces them.
    const int at = tag->IdentityInfo.Index, variants = static_cast<int>(colorPath.size());
    isVariant = at < variants;
    if (isVariant) return at >= 0 ? &colorPath[at] : nullptr;
    if (!colorLump || at - variants >= static_cast<int>(colorLump->size())) return nullptr;
    return &(*colorLump)[at - variants];
}

void ColorBox::LumpRespond(bool isOn) {
    // Picking a swatch also switches the previous one off; that event is ignored, so each pick is
    // applied once.
    if (!isOn || !unit) return;
    bool isVariant = false;
    if (const LumpRes* entry = ChosenEntry(isVariant)) {
        // Declared before the change and destroyed after it, so its scope encloses both the
        // visible update and the template update.
        OutfitStep step;
        if (isVariant) ChangeColour(*entry);
        else DyeSlot(*entry);
    }
    MenuSounds::Play("effect_button");
}

void ColorBox::ChangeColour(const LumpRes& variant) {
    BodyController& controller = *BodyController::Instance;
    // Any earlier dye is reset before the variant's sprite goes on, so the variant is not shown
    // through a colour picked before it.
    controller.ResetColor();
    controller.ChangeSprite(PropAssets::LoadSprite(variant.ResPath));
    // The colour is written to a clone, leaving unit uncoloured as the starting point for the next
    // pick. ColorType records which kind of resource the path in Color names: "Sprite" here,
    // "ColorLump" in DyeSlot.
    auto copy = unit->Clone();
    copy->Color = variant.ResPath;
    copy->ColorType = "Sprite";
    copy->AddToTemplate(CurrentOutfit());
}

void ColorBox::DyeSlot(const LumpRes& colour) {
    BodyController::Instance->Dye(PropAssets::LoadColorLump(colour.ResPath));
    auto copy = unit->Clone();
    copy->Color = colour.ResPath;
    copy->ColorType = "ColorLump";
    copy->AddToTemplate(CurrentOutfit());
}

void ColorBox::EyeLumpRespond(bool isOn) {
    if (!isOn || !unit) return;
    bool isVariant = false;
    const LumpRes* entry = ChosenEntry(isVariant);
    // Unlike LumpRespond, this needs a palette and makes no distinction for variants: whichever
    // entry is found is loaded as an eye colour.
    if (colorLump && entry) {
        OutfitStep step;
        DyeEye(*entry);
    }
    MenuSounds::Play("effect_button");
}

void ColorBox::DyeEye(const LumpRes& colour) {
    BodyController& controller = *BodyController::Instance;
    controller.DyeEye(PropAssets::LoadEyeColorLump(colour.ResPath), dir);
    auto* recorder = controller.Body ? controller.Body->GetComponent<Recorder>() : nullptr;
    if (!recorder) return;
    // Both eyes of one eye prop accumulate into one model; another prop starts afresh. The
    // colours accumulate on the eyes worn, which show them, rather than on the eye coloured
    // last: that one may be a prop worn before, or older than a loaded outfit. The model is
    // always a new copy, so neither the initial outfit's eye nor an undo step ever changes.
    Template& outfit = CurrentOutfit();
    // If the worn eye has this prop's id and its left side is already coloured, picking a right
    // colour clones that eye, so the copy holds both. With a different id, or no eye worn, the
    // clone comes from unit and only the picked side is set here.
    const auto& worn = outfit.Eye && outfit.Eye->Id == unit->Id ? outfit.Eye : nullptr;
    auto eye = std::static_pointer_cast<EyeModel>(worn ? worn->Clone() : unit->Clone());
    (dir == "LeftEye" ? eye->LeftColor : eye->RightColor) = colour.ResPath;
    eye->AddToTemplate(outfit);
    recorder->LastEye = eye;
}

void ColorBox::OnAdBtnClick(GameObject& swatch) {
    GameObject* toggle = swatch.Find("Toggle");
    auto* tag = toggle ? toggle->GetComponent<IdentityTag>() : nullptr;
    if (!tag) return;
    if (!RewardedVideoUnlock::Play) {
        Debug::LogError("no rewarded video to unlock " + tag->IdentityInfo.Id + " with");
        return;
    }
    // The id is recorded and the unlock list saved, then the colour's locks go in every box
    // that offers it, as the ownership rules now say. A box closed while the video played has no lock left to hide, but the
    // watched video still counts; one whose unlock could not be saved unlocks nothing.
    RewardedVideoUnlock::Play(tag->IdentityInfo.Id, swatch.Find("LockedMask"), [](const std::string& id, const Ref<GameObject>&) {
        // An empty id unlocks nothing. The callback captures nothing from this box, so it still
        // works if the box was closed or rebuilt while the video ran.
        if (id.empty() || !DataManager::Instance) return;
        if (DataManager::Instance->UnlockItem(id)) RefreshEveryBox();
        else LocalisedToast::Show(LocalisedToast::SaveFailed);
    });
}

void ColorBox::RefreshLocks() {
    const GameObject* content = lumpContent.Get();
    if (!content) return;
    for (const auto& swatch : content->childList()) {
        GameObject* mask = swatch->Find("LockedMask");
        const GameObject* toggle = swatch->Find("Toggle");
        bool isVariant = false;
        const LumpRes* entry = toggle ? EntryOf(*toggle, isVariant) : nullptr;
        // Locks are only ever taken off here, never put back. A swatch whose entry cannot be found
        // keeps its mask.
        if (mask && entry && !Availability::OfColour(*entry).Locked) mask->SetActive(false);
    }
}

void ColorBox::Empty() {
    if (GameObject* content = lumpContent.Get()) {
        for (const auto& swatch : content->childList()) {
            // Destruction is deferred, so a discarded toggle can outlive this call. Taking it out
            // of the group at once keeps ChosenEntry from finding an old selection among the new
            // swatches. Before the first Initialize there is no content and nothing to empty.
            for (Toggle* toggle : swatch->GetComponentsInChildren<Toggle>(true)) toggle->SetGroup(nullptr);
            GameObject::Destroy(swatch.get());
        }
    }
}

void ColorBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["dir"] = dir;
    out["category"] = category;
    out["unit"] = unit ? nlohmann::json(unit->Id.value_or("")) : nlohmann::json(nullptr);
    out["offset"] = offset;
    out["colorPath"] = colorPath.size();
    out["colorLump"] = colorLump ? nlohmann::json(colorLump->size()) : nlohmann::json(nullptr);
    // Swatches already marked for destruction are left out, so the count is right even just after
    // a rebuild, when old and new ones can share the row.
    int swatches = 0;
    if (const GameObject* content = lumpContent.Get())
        for (const auto& swatch : content->childList()) swatches += swatch->IsDestroyPending() ? 0 : 1;
    out["swatches"] = swatches;
}
