/*
 * Lets the driver spawn a decoration by id or clear them all. Each command reports bad arguments
 * or a missing scene object as a DriverError before it changes anything.
 */
#include "character/drag/DragCommands.h"

#include <memory>
#include <string>

#include "character/drag/DecorationController.h"
#include "data/GameScreenState.h"
#include "data/Models.h"
#include "data/Streategy.h"
#include "platform/driver/Commands.h"

using json = nlohmann::json;

namespace {
// As the prop menu does with a decoration item: the category's tab is open when it spawns.
json Spawn(const DriverArgs& args) {
    const std::string& id = args.Word(0, "a decoration id");
    // The second digit is the category's index, so an id starting "42" later sets SecIndex to 2.
    if (id.size() < 2 || id[0] != '4' || id[1] < '0' || id[1] > '4') throw DriverError("no decoration category in " + id);
    // The cast gives null both for an unknown id and for a prop of another kind, so both get the
    // same error.
    auto model = std::dynamic_pointer_cast<DecorationModel>(Streategy::SelectProp(id.substr(0, 2), id));
    if (!model) throw DriverError("no decoration with id " + id);
    GameScreenState* screen = GameScreenState::Current;
    if (!screen) throw DriverError("no game screen: the game scene \"Main\" is not running");
    // Set after the checks, so a refused command leaves the open tab as it was.
    screen->FirIndex = 4;
    screen->SecIndex = id[1] - '0';
    model->Spawn();
    return {};
}

json Decorations(const DriverArgs& args) {
    if (args.Word(0, "clear") != "clear") throw DriverError("decorations takes clear");
    if (!DecorationController::Instance) throw DriverError("no decoration controller in the scene");
    DecorationController::Instance->ClearDecoration();
    return {};
}
}  // namespace

void RegisterDragCommands(CommandRegistry& commands) {
    commands.Add("spawn", Spawn);
    commands.Add("decorations", Decorations);
}
