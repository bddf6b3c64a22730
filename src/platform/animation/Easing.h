// Easing curves over 0..1. The back curves overshoot by the usual 1.70158.
#pragma once

// Maps linear progress to eased progress with pure constexpr functions, so callers keep the time
// and blend with the result.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

constexpr float BackOvershoot = 1.70158f;

constexpr float Evaluate(Ease ease, float t) {
    constexpr float s = BackOvershoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            // At t = 0, u is -1 and the sum is 1 - 1 = 0.
            return 1 + u * u * ((s + 1) * u + s);
        }
    }
    return t;
}
