// The libFuzzer entry of one target, chosen at build time by LUMIDOLL_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"
#include "platform/core/Debug.h"
#include "platform/engine/Engine.h"

namespace {
const Fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = Fuzz::FindTarget(LUMIDOLL_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named %s\n", LUMIDOLL_FUZZ_TARGET);
        std::exit(2);
    }
    Debug::SetEcho(false);
    new Engine;  // libFuzzer ends the process with exit(): the engine is left to the system, not to the statics' order
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->feed({reinterpret_cast<const char*>(data), size});
    return 0;
}
