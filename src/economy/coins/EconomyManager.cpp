/*
 * Keeps the list of coin displays and makes balance changes. Pay checks and changes the balance on
 * a PlayerSave and, once that is saved, redraws the displays.
 */
#include "economy/coins/EconomyManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "data/DataManager.h"
#include "data/PlayerSave.h"
#include "localisation/LocalisedToast.h"
#include "platform/core/Debug.h"

// Gives up its own place before taking the other's, and leaves the other empty so that its
// destructor removes nothing.
CoinRegistration& CoinRegistration::operator=(CoinRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        display = std::exchange(other.display, nullptr);
    }
    return *this;
}

void CoinRegistration::Reset() {
    if (display) std::erase(EconomyManager::CoinServers, std::exchange(display, nullptr));
}

CoinRegistration EconomyManager::Register(IRefreshCoin& display) {
    CoinServers.push_back(&display);
    return CoinRegistration(display);
}

void EconomyManager::RefreshAllCoin() {
    // Walks a copy, because a redraw may add or remove displays and so invalidate iterators into
    // CoinServers.
    const std::vector<IRefreshCoin*> walk = CoinServers;
    for (IRefreshCoin* server : walk)
        if (std::find(CoinServers.begin(), CoinServers.end(), server) != CoinServers.end()) server->RefreshCoin();
}

bool EconomyManager::Pay(const std::string& tag, int coins, const std::function<void(PlayerSave&)>& more) {
    try {
        PlayerSave save(tag);
        int& balance = save.Record().GachaCoin;
        // Compared with the maximum minus the payment, so the check itself cannot overflow. A
        // price of 80 on a balance of 50 would give -30 and is refused.
        if (coins > 0 ? balance > std::numeric_limits<int>::max() - coins : balance + coins < 0)
            throw std::out_of_range("a balance of " + std::to_string(balance) + " cannot take " + std::to_string(coins) +
                                    " coins");
        balance += coins;
        if (more) more(save);
        save.Save();
    } catch (const std::exception& error) {
        Debug::LogError("not paid: " + std::string(error.what()));
        LocalisedToast::Show(LocalisedToast::SaveFailed);
        return false;
    }
    RefreshAllCoin();
    return true;
}
