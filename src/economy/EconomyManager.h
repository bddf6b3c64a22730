#pragma once

#include <vector>

#include "economy/IRefreshCoin.h"

// The registered coin displays. A display adds itself when it appears and removes itself
// before it goes; every change of the balance is followed by one RefreshAllCoin.
class EconomyManager {
public:
    static inline std::vector<IRefreshCoin*> CoinServers;

    // Redraws every display in registration order. A display removed meanwhile (by a redraw) is
    // skipped, one added meanwhile waits for the next redraw.
    static void RefreshAllCoin();
};
