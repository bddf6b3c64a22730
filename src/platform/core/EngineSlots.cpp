/*
 * Keeps the throw out of line, away from the header's template.
 */
#include "platform/core/EngineSlots.h"

#include <stdexcept>

void EngineSlots::NoEngine() { throw std::logic_error("no engine is running: build an Engine first"); }
