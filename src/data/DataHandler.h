#pragma once

#include <string_view>
#include <vector>

#include "data/CatalogueRecords.h"

class DataHandler {
public:
    // The won or granted props the player owns for one body slot path, last catalogue entry
    // first; empty while there is no player record.
    static std::vector<PropData> HandleUserData(std::string_view category);
};
