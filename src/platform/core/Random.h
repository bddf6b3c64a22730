// The one seedable source of randomness in the game.
#pragma once

#include <cstdint>

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
};
