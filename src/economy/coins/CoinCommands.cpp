/*
 * Serves the `coins` driver command, which reads the balance, sets it or pays it through a coin
 * flight. Both changes go through EconomyManager::Pay, so they are saved and the coin displays
 * redraw. Bad arguments, missing data and a missing coin group end the command as a DriverError.
 */
#include "economy/coins/CoinCommands.h"

#include "data/DataManager.h"
#include "economy/coins/CoinGroup.h"
#include "economy/coins/EconomyManager.h"
#include "platform/core/World.h"
#include "platform/driver/Commands.h"

using json = nlohmann::json;

namespace {
User& Player() {
    if (!DataManager::Instance) throw DriverError("no data loaded: the game scene \"Main\" is not running");
    return DataManager::Instance->DataUser;
}

// A balance change as every coin flow makes it.
void Pay(int delta) {
    Player();
    if (!EconomyManager::Pay("coins", delta)) throw DriverError("the coins were not saved");
}

// `coins` the balance; `coins set N` a new balance; `coins fly N` a coin flight that pays N.
json CoinsCommand(const DriverArgs& args) {
    const std::string verb = args.words.empty() ? "" : args.words[0];
    if (verb == "set") {
        const int balance = args.Int(1, "a balance");
        if (balance < 0) throw DriverError("a balance must not be negative");
        // Paid as a difference: with 300 coins held, `coins set 120` pays -180.
        Pay(balance - Player().GachaCoin);
    } else if (verb == "fly") {
        const int amount = args.Int(1, "a number of coins");
        // Bounded, so a balance cannot overflow.
        if (amount < 0 || amount > 1'000'000) throw DriverError("pay between 0 and a million coins");
        // Called only for its check, so that without loaded data no coin flies.
        Player();
        CoinGroup* group = nullptr;
        for (const auto& root : World::Instance().roots())
            if ((group = root->GetComponent<CoinGroup>())) break;
        if (!group) throw DriverError("no coin group on the screen");
        group->OnGetAllCoin = [amount] {
            if (DataManager::Instance) EconomyManager::Pay("coins", amount);
        };
        group->SpawnFlyingCoin();
    } else if (!verb.empty()) {
        throw DriverError("coins needs nothing, set N or fly N, not " + verb);
    }
    // After `fly` this is still the old balance, since the flight pays later.
    return {{"GachaCoin", Player().GachaCoin}};
}
}  // namespace

void RegisterCoinCommands(CommandRegistry& commands) { commands.Add("coins", CoinsCommand); }
