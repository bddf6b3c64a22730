/*
 * Passes each libFuzzer input, as a view without copying, to Fuzz::DriverCommand.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::DriverCommand({reinterpret_cast<const char*>(data), size});
    return 0;
}
