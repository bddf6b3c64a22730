#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/coins/IRefreshCoin.h"

class PlayerSave;

// A display's place among the coin displays; it leaves when the registration is reset or
// destroyed, so a display that goes without unregistering is never redrawn after it.
class CoinRegistration {
public:
    CoinRegistration() = default;
    ~CoinRegistration() { Reset(); }
    CoinRegistration(CoinRegistration&& other) noexcept : display(std::exchange(other.display, nullptr)) {}
    CoinRegistration& operator=(CoinRegistration&& other) noexcept;
    CoinRegistration(const CoinRegistration&) = delete;
    CoinRegistration& operator=(const CoinRegistration&) = delete;

    void Reset();

private:
    friend class EconomyManager;
    explicit CoinRegistration(IRefreshCoin& display) : display(&display) {}

    IRefreshCoin* display = nullptr;
};

// The coin balance: the registered coin displays, and the one place every payout and price
// changes the balance. A display adds itself when it appears and removes itself before it goes.
class EconomyManager {
public:
    static inline std::vector<IRefreshCoin*> CoinServers;

    // Adds the display at the end of CoinServers for as long as the answer lives.
    static CoinRegistration Register(IRefreshCoin& display);

    // Redraws every display in registration order. A display removed meanwhile (by a redraw) is
    // skipped, one added meanwhile waits for the next redraw.
    static void RefreshAllCoin();

    // Pays `coins` (a price when negative) for the player action `tag`, with the action's other
    // changes made by `more` on the same save; saves it all as one, then redraws every display.
    // A save that fails changes nothing, in memory or in any store: it is logged, the player sees
    // "fail to save data", and the result is false.
    static bool Pay(const std::string& tag, int coins, const std::function<void(PlayerSave&)>& more = nullptr);
};
