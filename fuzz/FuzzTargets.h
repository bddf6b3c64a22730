// What each fuzz target feeds its input to; the fuzzers and the regression test share these.
#pragma once

#include <string_view>

namespace Fuzz {
// A driver command line: word splitting, number arguments and clock texts.
void DriverCommand(std::string_view input);
}
