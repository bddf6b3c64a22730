/*
 * Redraws the coin displays registered at the moment of the call.
 */
#include "economy/EconomyManager.h"

#include <algorithm>

void EconomyManager::RefreshAllCoin() {
    // The walk uses a copy because a display's RefreshCoin may add to or remove from CoinServers,
    // which would invalidate iterators into it.
    const std::vector<IRefreshCoin*> walk = CoinServers;
    for (IRefreshCoin* server : walk)
        if (std::find(CoinServers.begin(), CoinServers.end(), server) != CoinServers.end()) server->RefreshCoin();
}
