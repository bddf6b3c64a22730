/*
 * Registers driver commands that run the same OutfitTools methods as the buttons, turning their
 * results into JSON and their failures into DriverError. The pin command works on OutfitPins
 * directly, so it needs no OutfitTools.
 */
#include "menus/outfits/OutfitCommands.h"

#include <algorithm>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/models/ModelSupport.h"
#include "character/outfits/OutfitPins.h"
#include "character/outfits/Wardrobe.h"
#include "menus/outfits/OutfitTools.h"
#include "platform/driver/Commands.h"

using json = nlohmann::json;

namespace {
// Looked up at each call instead of once at registration, since the instance comes and goes with
// its scene.
OutfitTools& Tools() {
    if (!OutfitTools::Instance) throw DriverError("no outfit tools: the game scene \"Main\" is not running");
    return *OutfitTools::Instance;
}

// The current body's piece of every category, by category code.
json Worn() {
    // Neither the controller nor the decorator is checked here, so call this only once a dressed
    // body is known to exist; the dice command does so after a successful roll.
    const BodyDecorator* decorator = ModelSupport::DecoratorOf(BodyController::Instance->Body.Get());
    // A category without a piece is left out, while a piece without an id appears as an empty
    // string.
    json worn = json::object();
    for (const std::string& code : Wardrobe::OutfitCategories())
        if (const auto piece = Wardrobe::PieceOf(decorator->BodyTemplate, code)) worn[code] = piece->Id.value_or("");
    return worn;
}

json Pins() {
    json pinned = json::array();
    for (const std::string& code : Wardrobe::OutfitCategories())
        if (OutfitPins::IsPinned(code)) pinned.push_back(code);
    return {{"pinned", pinned}};
}
}

void RegisterOutfitCommands(CommandRegistry& commands) {
    // Having nothing to undo is a normal answer, "stepped": false, and not an error.
    commands.Add("undo", [](const DriverArgs&) { return json{{"stepped", Tools().OnUndoBtnClick()}}; });
    commands.Add("redo", [](const DriverArgs&) { return json{{"stepped", Tools().OnRedoBtnClick()}}; });
    commands.Add("dice", [](const DriverArgs&) {
        if (!Tools().OnDiceBtnClick()) throw DriverError("the current body has not started yet");
        return json{{"worn", Worn()}};
    });
    commands.Add("outfit-code", [](const DriverArgs& args) {
        const std::string code = Tools().CurrentCode();
        // This check also covers wearing a code: without a dressed body WearCode returns an empty
        // result, which would read as a success with nothing locked.
        if (code.empty()) throw DriverError("the current body has not started yet");
        if (args.words.empty()) return json{{"code", code}};
        const OutfitTools::CodeWorn worn = Tools().WearCode(args.Word(0, "an outfit code"));
        // Each refusal leaves by a throw, so the answer below is reached only for a code that was
        // accepted.
        switch (worn.refusal) {
            case OutfitCode::Refusal::Foreign: throw DriverError("refused: not an outfit code");
            case OutfitCode::Refusal::Damaged: throw DriverError("refused: the outfit code is damaged");
            case OutfitCode::Refusal::Newer: throw DriverError("refused: the outfit code is of a newer version");
            case OutfitCode::Refusal::None: break;
        }
        return json{{"locked", worn.lockedPieces}};
    });
    commands.Add("pin", [](const DriverArgs& args) {
        if (args.words.empty()) return Pins();
        const std::string& code = args.Word(0, "a category code");
        const std::string& state = args.Word(1, "on or off");
        const auto codes = Wardrobe::OutfitCategories();
        // Checked before SetPinned, so an unknown code is reported and never stored by this
        // command.
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            throw DriverError("no outfit category " + code + " (the decorations cannot be pinned)");
        if (state != "on" && state != "off") throw DriverError("a pin is on or off, not " + state);
        OutfitPins::SetPinned(code, state == "on");
        return Pins();
    });
}
