// The categories whose piece a random outfit keeps: a pin per second-level tab, kept in the
// key-value store as "pin_" + the category code.
#pragma once

#include <string_view>

namespace OutfitPins {
bool IsPinned(std::string_view code);
void SetPinned(std::string_view code, bool pinned);
// Counts the changes of pins, so a view reads the store again only after one.
int Changes();
}
