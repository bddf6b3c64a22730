#pragma once

#include <string>

#include "data/EUnlockType.h"

// Which catalogue entry a menu item or colour swatch shows. Runtime only, never stored.
struct Identity {
    std::string Id;
    std::string Category;
    int Index = 0;
    EUnlockType UnlockType = EUnlockType::Free;
};
