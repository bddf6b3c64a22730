// The data folder of the web build: IndexedDB, mounted and loaded by the page before the game
// starts (web/page/lumidoll-page.js), and copied back after every durable write.
#pragma once

namespace BrowserStorage {
inline constexpr const char* DataFolder = "/data";
// Makes every Durability::Flush copy the data folder into IndexedDB.
void Install();
}
