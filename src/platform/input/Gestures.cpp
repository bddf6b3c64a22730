/*
 * Keeps the fingers that are down in the input state, in press order, and turns moves of the first
 * two into pinch and twist events. Later fingers are only tracked, so that one can take over when
 * an earlier finger lifts.
 */
#include "platform/input/Gestures.h"

#include <cmath>
#include <vector>

#include "platform/input/InputState.h"

namespace {
std::vector<Finger>& Fingers() { return InputState::Get().fingers; }

float AngleDegrees(Vector2 from, Vector2 to) { return std::atan2(to.y - from.y, to.x - from.x) / DegToRad; }
}

UIEvent<float>& Gestures::onPinch() { return InputState::Get().pinch; }
UIEvent<float>& Gestures::onTwist() { return InputState::Get().twist; }

void Gestures::TouchDown(int touchId, Vector2 screen) {
    // A repeated press of the same id replaces the finger instead of listing it twice.
    TouchUp(touchId);
    Fingers().push_back({touchId, screen});
}

void Gestures::TouchMove(int touchId, Vector2 screen) {
    auto& fingers = Fingers();
    std::size_t index = 0;
    while (index < fingers.size() && fingers[index].id != touchId) ++index;
    if (index == fingers.size()) return;
    if (index > 1) {  // a third finger changes nothing
        fingers[index].at = screen;
        return;
    }
    // The old positions must be copied before the moved finger is written.
    const Vector2 a = fingers[0].at, b = fingers.size() > 1 ? fingers[1].at : a;
    fingers[index].at = screen;
    if (fingers.size() < 2) return;
    const Vector2 a2 = fingers[0].at, b2 = fingers[1].at;
    const float pinch = (b2 - a2).Length() - (b - a).Length();
    float twist = AngleDegrees(a2, b2) - AngleDegrees(a, b);
    // Takes the short way round: from 170 to -170 degrees is -340, reported as 20.
    if (twist > 180) twist -= 360;
    if (twist <= -180) twist += 360;
    if (pinch != 0) onPinch().Invoke(pinch);
    if (twist != 0) onTwist().Invoke(twist);
}

void Gestures::TouchUp(int touchId) {
    std::erase_if(Fingers(), [touchId](const Finger& f) { return f.id == touchId; });
}

void Gestures::Reset() { Fingers().clear(); }
