/*
 * Reads and writes the pins straight through PlayerPrefs, with only the change counter held in
 * memory.
 */
#include "character/outfits/OutfitPins.h"

#include <string>

#include "platform/io/PlayerPrefs.h"

namespace {
std::string KeyOf(std::string_view code) { return "pin_" + std::string(code); }

int changes = 0;
}

namespace OutfitPins {
bool IsPinned(std::string_view code) { return PlayerPrefs::GetInt(KeyOf(code), 0) == 1; }

// Unpinning deletes the key, which IsPinned reads as 0.
void SetPinned(std::string_view code, bool pinned) {
    ++changes;
    if (pinned) PlayerPrefs::SetInt(KeyOf(code), 1);
    else PlayerPrefs::DeleteKey(KeyOf(code));
}

int Changes() { return changes; }
}
