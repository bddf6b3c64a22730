/*
 * Holds the program's one engine, empty until a caller emplaces it.
 */
#include "support/ProgramEngine.h"

std::optional<Engine>& ProgramEngine() {
    static std::optional<Engine> engine;
    return engine;
}
