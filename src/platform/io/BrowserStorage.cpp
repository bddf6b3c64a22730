#include "platform/io/BrowserStorage.h"

#include <emscripten.h>

#include "platform/io/Durability.h"

void BrowserStorage::Install() {
    // The page coalesces flushes that arrive while one is still running.
    Durability::SetFlush([] { EM_ASM(lumidollPage.persist()); });
}
