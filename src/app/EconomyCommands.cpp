/*
 * Drives the scripted advertising SDK and the coin balance from driver commands. Both handlers
 * read a verb from the first word, act on it, then report the resulting state; without a verb they
 * only report. Balance changes go through EconomyManager::Pay instead of writing the user record.
 */
#include "app/EconomyCommands.h"

#include "data/DataManager.h"
#include "economy/coins/CoinGroup.h"
#include "economy/coins/EconomyManager.h"
#include "platform/core/World.h"
#include "platform/driver/Commands.h"
#include "platform/services/ScriptedAdProvider.h"

using json = nlohmann::json;

namespace {
// The words after the verb, as one message.
std::string Message(const DriverArgs& args) {
    // Called for its check alone: the value is dropped, and the next line indexes words[1]
    // directly.
    args.Word(1, "an error message");
    std::string message = args.words[1];
    for (std::size_t i = 2; i < args.words.size(); ++i) message += " " + args.words[i];
    return message;
}

ScriptedAdProvider& ScriptedAds() {
    auto* ads = dynamic_cast<ScriptedAdProvider*>(AdProvider::Installed());
    if (!ads) throw DriverError("this run's advertising SDK is not scripted (only headless runs are)");
    return *ads;
}

json AdCommand(const DriverArgs& args) {
    ScriptedAdProvider& ads = ScriptedAds();
    const std::string verb = args.words.empty() ? "" : args.words[0];
    try {
        if (verb == "load-ok") ads.LoadOk();
        else if (verb == "load-fail") ads.LoadFail(Message(args));
        else if (verb == "earn") ads.Earn();
        else if (verb == "close") ads.Close();
        else if (!verb.empty()) throw DriverError("ad needs load-ok, load-fail MSG, earn or close, not " + verb);
    } catch (const std::logic_error& e) {
        // A logic_error raised by the event becomes a driver error that names the command.
        throw DriverError(std::string("ad ") + e.what());
    }
    const auto status = ads.Describe();
    return {{"state", ToString(status.state)}, {"loads", status.loads}, {"extras", status.lastExtras}};
}
User& Player() {
    if (!DataManager::Instance) throw DriverError("no data loaded: the game scene \"Main\" is not running");
    return DataManager::Instance->DataUser;
}

// A balance change as every coin flow makes it.
void Pay(int delta) {
    // Called only to throw when no data is loaded, before any payment is tried.
    Player();
    if (!EconomyManager::Pay("coins", delta)) throw DriverError("the coins were not saved");
}

// `coins` the balance; `coins set N` a new balance; `coins fly N` a coin flight that pays N.
json CoinsCommand(const DriverArgs& args) {
    const std::string verb = args.words.empty() ? "" : args.words[0];
    if (verb == "set") {
        const int balance = args.Int(1, "a balance");
        if (balance < 0) throw DriverError("a balance must not be negative");
        // Pay takes a change, not a total: setting 20 with 50 held pays -30.
        Pay(balance - Player().GachaCoin);
    } else if (verb == "fly") {
        const int amount = args.Int(1, "a number of coins");
        // Bounded, so a balance cannot overflow.
        if (amount < 0 || amount > 1'000'000) throw DriverError("pay between 0 and a million coins");
        Player();
        CoinGroup* group = nullptr;
        // The assignment resets group on every root, so it is null after the loop unless a root
        // had the component.
        for (const auto& root : World::Instance().roots())
            if ((group = root->GetComponent<CoinGroup>())) break;
        if (!group) throw DriverError("no coin group on the screen");
        // Runs after this handler may have returned, so it holds the amount by value and checks
        // again that the data still exists.
        group->OnGetAllCoin = [amount] {
            if (DataManager::Instance) EconomyManager::Pay("coins", amount);
        };
        group->SpawnFlyingCoin();
    } else if (!verb.empty()) {
        throw DriverError("coins needs nothing, set N or fly N, not " + verb);
    }
    // Read at once: after fly, a payment still waiting for the callback is not included.
    return {{"GachaCoin", Player().GachaCoin}};
}
}  // namespace

void RegisterEconomyCommands(CommandRegistry& commands) {
    commands.Add("ad", AdCommand);
    commands.Add("coins", CoinsCommand);
}
