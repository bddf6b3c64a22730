/*
 * Ties the driver's undo and redo commands to the outfit tools, which are looked up at each call,
 * so a command without them fails with a DriverError.
 */
#include "app/OutfitCommands.h"

#include "app/Driver.h"
#include "menus/outfits/OutfitTools.h"

using json = nlohmann::json;

namespace {
OutfitTools& Tools() {
    if (!OutfitTools::Instance) throw DriverError("no outfit tools: the game scene \"Main\" is not running");
    return *OutfitTools::Instance;
}
}

void RegisterOutfitCommands(Driver& driver) {
    driver.AddCommand("undo", [](const DriverArgs&) { return json{{"stepped", Tools().OnUndoBtnClick()}}; });
    driver.AddCommand("redo", [](const DriverArgs&) { return json{{"stepped", Tools().OnRedoBtnClick()}}; });
}
