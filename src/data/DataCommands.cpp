/*
 * Answers the driver's "data" command by writing one of DataManager's records as JSON. The record
 * is taken from memory, not from the player's files, so changes not yet saved show up too. A
 * missing manager or an unknown record name ends in a DriverError.
 */
#include "data/DataCommands.h"

#include "data/DataManager.h"
#include "platform/driver/Commands.h"
#include "platform/io/JsonRecord.h"

using json = nlohmann::json;

namespace {

DataManager& LoadedData() {
    if (!DataManager::Instance) throw DriverError("no data loaded: the game scene \"Main\" is not running");
    return *DataManager::Instance;
}

json DataCommand(const DriverArgs& args) {
    const std::string& which = args.Word(0, "record (user, unlocked, late, initial or library)");
    DataManager& data = LoadedData();
    json record;
    if (which == "user") record = JsonRecord::Write(data.DataUser);
    else if (which == "unlocked") record = JsonRecord::Write(data.DataUnlocked);
    else if (which == "late") record = JsonRecord::Write(data.LateTemplate);
    else if (which == "initial") record = JsonRecord::Write(data.InitialTemplate);
    else if (which == "library") record = JsonRecord::Write(data.DataTemplateLibrary);
    else throw DriverError("unknown record \"" + which + "\": use user, unlocked, late, initial or library");
    // The nested braces build an object with one member, {"record": ...}, whichever record was
    // asked for.
    return json{{"record", record}};
}

}  // namespace

void RegisterDataCommands(CommandRegistry& commands) { commands.Add("data", DataCommand); }
