#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/IRefreshCoin.h"

class PlayerSave;

// The coin balance: the registered coin displays, and the one place every payout and price
// changes the balance. A display adds itself when it appears and removes itself before it goes.
class EconomyManager {
public:
    static inline std::vector<IRefreshCoin*> CoinServers;

    // Redraws every display in registration order. A display removed meanwhile (by a redraw) is
    // skipped, one added meanwhile waits for the next redraw.
    static void RefreshAllCoin();

    // Pays `coins` (a price when negative) for the player action `tag`, with the action's other
    // changes made by `more` on the same save; saves it all as one, then redraws every display.
    // A save that fails changes nothing, in memory or in any store: it is logged, the player sees
    // "fail to save data", and the result is false.
    static bool Pay(const std::string& tag, int coins, const std::function<void(PlayerSave&)>& more = nullptr);
};
