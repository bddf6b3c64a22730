/*
 * Lets a driver command play the part of the advertising SDK. AdCommand fires the named event on
 * the scripted provider, then replies with the advert's state as JSON; misuse and refused events
 * come back as DriverError.
 */
#include "economy/ads/AdCommands.h"

#include <stdexcept>
#include <string>

#include "platform/driver/Commands.h"
#include "platform/services/ScriptedAdProvider.h"

using json = nlohmann::json;

namespace {
// The words after the verb, as one message.
std::string Message(const DriverArgs& args) {
    args.Word(1, "an error message");
    std::string message = args.words[1];
    // Rejoins the words with single spaces: `load-fail no fill` gives "no fill".
    for (std::size_t i = 2; i < args.words.size(); ++i) message += " " + args.words[i];
    return message;
}

ScriptedAdProvider& ScriptedAds() {
    // The cast gives null both when no provider is installed and when it is another kind, so one
    // error covers both.
    auto* ads = dynamic_cast<ScriptedAdProvider*>(AdProvider::Installed());
    if (!ads) throw DriverError("this run's advertising SDK is not scripted (only headless runs are)");
    return *ads;
}

json AdCommand(const DriverArgs& args) {
    ScriptedAdProvider& ads = ScriptedAds();
    // An empty verb matches no event and raises no error, so a plain `ad` goes straight to the
    // report.
    const std::string verb = args.words.empty() ? "" : args.words[0];
    try {
        if (verb == "load-ok") ads.LoadOk();
        else if (verb == "load-fail") ads.LoadFail(Message(args));
        else if (verb == "earn") ads.Earn();
        else if (verb == "close") ads.Close();
        else if (!verb.empty()) throw DriverError("ad needs load-ok, load-fail MSG, earn or close, not " + verb);
    } catch (const std::logic_error& e) {
        // A logic_error from the provider becomes a command error, with "ad " put before its text.
        throw DriverError(std::string("ad ") + e.what());
    }
    // Read after the event, so the reply shows the state it led to.
    const auto status = ads.Describe();
    return {{"state", ToString(status.state)}, {"loads", status.loads}, {"extras", status.lastExtras}};
}
}  // namespace

void RegisterAdCommands(CommandRegistry& commands) { commands.Add("ad", AdCommand); }
