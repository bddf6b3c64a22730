/*
 * Puts a background on an image object and records it in outfits. Load resets the image, then
 * either colours it from a fixed table or shows the picture at the resource path, stretched or
 * tiled. AddToTemplate edits the one outfit it is given, while AddToAllTemplate goes through the
 * children of the BodyController's object and edits the outfit of each that has a BodyDecorator.
 */
#include <map>
#include <string>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"
#include "platform/ui/Image.h"

namespace {
// The plain colour ("#rrggbb") shown for a background path, or nothing for a picture.
NullableString PlainColorOf(const NullableString& path) {
    // Built once, on the first call. Keys are whole paths, so a path not listed here, such as one
    // ending in background_31, is treated as a picture.
    static const std::map<std::string, std::string, std::less<>> plainColours = {
        {"Props/Decorations/Background/decorate_background_0", "109bb5"},
        {"Props/Decorations/Background/decorate_background_1", "6d72bd"},
        {"Props/Decorations/Background/decorate_background_2", "ff6d97"},
        {"Props/Decorations/Background/decorate_background_3", "ffbfcf"},
        {"Props/Decorations/Background/decorate_background_4", "deff8e"},
        {"Props/Decorations/Background/decorate_background_5", "eac0ff"},
        {"Props/Decorations/Background/decorate_background_6", "94ffe4"},
        {"Props/Decorations/Background/decorate_background_7", "ffbc6d"},
        {"Props/Decorations/Background/decorate_background_8", "9de4ff"},
        {"Props/Decorations/Background/decorate_background_9", "4fbbff"},
        {"Props/Decorations/Background/decorate_background_10", "c8e1ac"},
        {"Props/Decorations/Background/decorate_background_11", "e4d2c4"},
        {"Props/Decorations/Background/decorate_background_12", "8ac04d"},
        {"Props/Decorations/Background/decorate_background_13", "ffedae"},
        {"Props/Decorations/Background/decorate_background_30", "83012c"},
        {"Props/Decorations/Background/decorate_background_32", "2f5233"},
        {"Props/Decorations/Background/decorate_background_34", "3b4953"},
        {"Props/Decorations/Background/decorate_background_35", "453c4a"},
        {"Props/Decorations/Background/decorate_background_36", "2e2e2e"},
        {"Props/Decorations/Background/decorate_background_37", "39101a"},
        {"Props/Decorations/Background/decorate_background_38", "2d4b45"},
    };
    if (!path) return std::nullopt;
    const auto found = plainColours.find(*path);
    if (found == plainColours.end()) return std::nullopt;
    // The table holds bare hex digits, so the path ending in background_0 yields "#109bb5", the
    // form the HTML colour parser is given.
    return "#" + found->second;
}
}  // namespace

void PropDressing::Load(const BackgroundModel& model, GameObject& imageObject) const {
    auto* image = imageObject.GetComponent<Image>();
    if (!image) throw std::runtime_error("background " + imageObject.name + " has no image");
    // Clears what an earlier background left. The plain-colour branch returns with the sprite
    // still null, and the picture branch relies on the white so that no old colour tints it.
    image->sprite = nullptr;
    image->color = ::Color::White();
    if (const auto plain = PlainColorOf(model.ResPath)) {
        image->color = ::Color::TryParseHtmlString(*plain).value_or(::Color::White());
        return;
    }
    // Full-screen pictures are stretched once; small patterns are repeated.
    const bool full =
        model.ResPath && (model.ResPath->find("42") != std::string::npos || model.ResPath->find("41") != std::string::npos);
    // The digits are searched for in the whole path, so a new path that contains 41 or 42 anywhere
    // is stretched too. An unset path counts as tiled and gets a null sprite.
    image->type = full ? Image::Type::Filled : Image::Type::Tiled;
    image->sprite = PropAssets::LoadSprite(model.ResPath);
}

// Nothing to undo here, because Load resets the sprite and colour itself.
void PropDressing::Unload(const BackgroundModel&, GameObject&) const {}

void PropDressing::AddToTemplate(const BackgroundModel& model, Template& tmpl) const { tmpl.Background = CopyOf(model); }

void PropDressing::AddToAllTemplate(const BackgroundModel& model) const {
    // Each outfit gets its own copy, so replacing or editing one body's background record leaves
    // the others as they are.
    for (const auto& body : ModelSupport::Controller().gameObject()->childList())
        if (auto* decorator = body->GetComponent<BodyDecorator>()) decorator->BodyTemplate.Background = CopyOf(model);
}
