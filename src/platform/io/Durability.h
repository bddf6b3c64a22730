// What makes a finished write last beyond the file system's own flush. The desktop needs
// nothing more; the web build copies the data folder into the browser's IndexedDB.
#pragma once

#include <functional>

namespace Durability {
// Replaces the flush (an empty function: none).
void SetFlush(std::function<void()> flush);
// Runs after every atomic file write and every change of the key-value store.
void Flush();
}
