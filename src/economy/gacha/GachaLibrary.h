#pragma once

#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/PlayerRecords.h"

// The gacha machine's prize pool and its collection counter. Built once from the loaded
// catalogue; the draw is uniform over props, then over the drawn prop's colour variants.
class GachaLibrary {
public:
    // The catalogue's gacha props, in catalogue order (none without a loaded catalogue).
    std::vector<PropData> PropDataArray;
    // The collection size the player is shown; fixed, not counted from the catalogue.
    int PropsTotal;

    GachaLibrary();

    bool IsEmpty() const { return PropDataArray.empty(); }
    // A new prize with Count 1. Throws std::logic_error on an empty pool.
    PropRecord GetRandomly() const;
    // "owned/total": whole props and colour variants won, each counted once.
    std::string CalculateRepateRate() const;
};
