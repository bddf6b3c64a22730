// What each fuzz program feeds its input to; the fuzzers and the regression test share this table.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace Fuzz {

// A reader that accepted an input but broke one of its own promises about it.
struct Broken : std::logic_error {
    using std::logic_error::logic_error;
};

struct Target {
    // The program is fuzz_<name>; its saved inputs live in fuzz/regressions/<name>/.
    const char* name;
    // Throws only Broken, or whatever escapes the reader where the game would not catch it.
    void (*feed)(std::string_view input);
};

const std::vector<Target>& Targets();
// Null for a name that is not in the table.
const Target* FindTarget(std::string_view name);

}  // namespace Fuzz
