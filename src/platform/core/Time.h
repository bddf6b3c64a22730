// Game time, advanced once per frame by the world.
#pragma once

struct Time {
    static inline float deltaTime = 0.0f;
    // Seconds of game time since start; double so long runs keep frame precision.
    static inline double time = 0.0;
    static inline int frameCount = 0;
};
