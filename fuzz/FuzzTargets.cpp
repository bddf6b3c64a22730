#include "FuzzTargets.h"

#include "app/Driver.h"
#include "platform/Clock.h"

namespace Fuzz {
void DriverCommand(std::string_view input) {
    DriverArgs args;
    try {
        args.words = SplitCommandLine(input);
    } catch (const DriverError&) {
        return;  // an answer, not a crash
    }
    for (std::size_t i = 0; i < args.words.size(); ++i) {
        try {
            args.Int(i, "an int");
        } catch (const DriverError&) {
        }
        try {
            args.Number(i, "a number");
        } catch (const DriverError&) {
        }
        Clock::ParseIso8601(args.words[i]);
        Clock::ParseOffset(args.words[i]);
    }
}
}
