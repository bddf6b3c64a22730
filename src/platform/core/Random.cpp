/*
 * Draws both kinds of number from one shared generator, so every call advances the same sequence.
 */
#include "platform/core/Random.h"

#include <random>

#include "platform/core/CoreState.h"

namespace {
std::mt19937& Generator() { return CoreState::Get().random; }
}

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes its top, hence the minus one.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution excludes its top; map 24 bits onto the closed interval instead.
    const auto step = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(Generator());
    // A float holds every integer up to 2^24 exactly, so the top step divides to exactly 1.
    return min + (max - min) * (static_cast<float>(step) / static_cast<float>(1u << 24));
}
