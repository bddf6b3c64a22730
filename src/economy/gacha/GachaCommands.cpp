/*
 * Serves the `gacha` driver command, which shows the gacha screen and answers with its object
 * path.
 */
#include "economy/gacha/GachaCommands.h"

#include "economy/gacha/UIGacha.h"
#include "platform/core/World.h"
#include "platform/driver/Commands.h"
#include "platform/driver/ObjectPaths.h"

using json = nlohmann::json;

namespace {
// Returns the first UIGacha found and throws when there is none, so the caller needs no null
// check.
UIGacha& Screen() {
    for (GameObject* object : World::Instance().AllObjects())
        if (auto* gacha = object->GetComponent<UIGacha>()) return *gacha;
    throw DriverError("no gacha screen: the game scene \"Main\" is not running");
}

json Gacha(const DriverArgs& args) {
    const std::string& verb = args.Word(0, "gacha open");
    if (verb != "open") throw DriverError("gacha needs open, not " + verb);
    UIGacha& gacha = Screen();
    gacha.Show();
    return {{"screen", PathOf(*gacha.gameObject())}};
}
}

void RegisterGachaCommands(CommandRegistry& commands) { commands.Add("gacha", Gacha); }
