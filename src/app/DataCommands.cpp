/*
 * Lets a driver script read the player's data and what the run has sent to the native side and to
 * analytics. Each handler returns a JSON object whose fields the driver merges into its answer,
 * and reports failure by throwing DriverError. The handlers look up their source anew on every
 * call, so a command works as soon as that source exists.
 */
#include "app/DataCommands.h"

#include "app/Driver.h"
#include "data/DataManager.h"
#include "platform/io/JsonRecord.h"
#include "platform/services/Analytics.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"

using json = nlohmann::json;

namespace {

DataManager& LoadedData() {
    if (!DataManager::Instance) throw DriverError("no data loaded: the game scene \"Main\" is not running");
    return *DataManager::Instance;
}

RecordingNativeSide& RecordedSide() {
    // The cast gives null both for another kind of native side and for none installed, so one
    // check covers both.
    auto* side = dynamic_cast<RecordingNativeSide*>(NativeSide::Installed());
    if (!side) throw DriverError("this run's native side does not record its calls");
    return *side;
}

json DataCommand(const DriverArgs& args) {
    const std::string& which = args.Word(0, "record (user, unlocked, late, initial or library)");
    // Fetched before the name is checked, so an unknown record name without loaded data reports
    // the missing data.
    DataManager& data = LoadedData();
    json record;
    if (which == "user") record = JsonRecord::Write(data.DataUser);
    else if (which == "unlocked") record = JsonRecord::Write(data.DataUnlocked);
    else if (which == "late") record = JsonRecord::Write(data.LateTemplate);
    else if (which == "initial") record = JsonRecord::Write(data.InitialTemplate);
    else if (which == "library") record = JsonRecord::Write(data.DataTemplateLibrary);
    else throw DriverError("unknown record \"" + which + "\": use user, unlocked, late, initial or library");
    // Nested under its own key, so no field of the record can overwrite the answer's "ok".
    return json{{"record", record}};
}

json NativeCommand(const DriverArgs&) {
    json calls = json::array();
    for (auto& call : RecordedSide().TakeCalls()) {
        json entry{{"method", call.method}, {"args", call.arguments}};
        // The key is left out for a call without a result.
        if (call.result) entry["result"] = *call.result;
        calls.push_back(entry);
    }
    return json{{"calls", calls}};
}

json ToastsCommand(const DriverArgs&) { return json{{"toasts", RecordedSide().TakeToasts()}}; }

json AnalyticsCommand(const DriverArgs&) {
    json events = json::array();
    for (auto& event : Analytics::TakeSent()) events.push_back({{"event", event.name}, {"parameters", event.parameters}});
    return json{{"events", events}};
}

}  // namespace

void RegisterDataCommands(Driver& driver) {
    driver.AddCommand("data", DataCommand);
    driver.AddCommand("native", NativeCommand);
    driver.AddCommand("toasts", ToastsCommand);
    driver.AddCommand("analytics", AnalyticsCommand);
}
