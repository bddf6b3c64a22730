/*
 * Reads a curve's value at a given time, holding the first and last values beyond the ends.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Needs keys sorted by time. The end checks above guarantee a key on both sides.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == CurveProperty::Active || b.time <= a.time) return a.value;
    // From value 10 at time 1 to 20 at time 3, time 1.5 gives 10 + 10 * 0.5 / 2 = 12.5.
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}
