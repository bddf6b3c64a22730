/*
 * Holds one process-wide flush callback; until one is set, or after an empty one, Flush does
 * nothing.
 */
#include "platform/io/Durability.h"

#include <utility>

namespace {
std::function<void()>& Installed() {
    static std::function<void()> flush;
    return flush;
}
}

void Durability::SetFlush(std::function<void()> flush) { Installed() = std::move(flush); }

void Durability::Flush() {
    if (Installed()) Installed()();
}
