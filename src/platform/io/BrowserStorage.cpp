#include "platform/io/BrowserStorage.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include "platform/io/Durability.h"

void BrowserStorage::Install() {
    // The page coalesces flushes that arrive while one is still running.
    Durability::SetFlush([] { MAIN_THREAD_ASYNC_EM_ASM(lumidollPage.persist()); });
}
