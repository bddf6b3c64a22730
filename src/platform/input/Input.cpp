/*
 * Records pointers and keys in the shared input state for the game to poll, and passes pointers on
 * to the gestures and the event system. Each pointer call updates the polled state before
 * forwarding, so handlers that poll see the new situation. Held pointers and keys last until their
 * release, while the this-frame sets last until EndFrame, which has to follow the game's polling.
 * Moves and releases of pointers that were not delivered are dropped.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Gestures.h"
#include "platform/input/InputState.h"
#include "platform/ui/Selection.h"

namespace {
// The desktop wheel's pinch and twist per notch.
constexpr float PinchPixelsPerWheelStep = 20;
constexpr float TwistDegreesPerWheelStep = 10;

InputState& St() { return InputState::Get(); }

bool Delivered(int id) {
    const auto& d = St().delivered;
    return std::find(d.begin(), d.end(), id) != d.end();
}

// Button 0 is the mouse's left button, or the first finger when there is no mouse press.
int PrimaryPointer() {
    // With fingers 0 and 1 down the answer is 0, and once 0 lifts it is 1. With nothing down it is
    // the mouse id, which is then not delivered, so GetMouseButton answers false.
    const auto& d = St().delivered;
    if (Delivered(Input::MousePointerId)) return Input::MousePointerId;
    return d.empty() ? Input::MousePointerId : d.front();
}
}

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return false;
    const auto& down = St().downThisFrame;
    // Asks the this-frame set, not the held pointers, so a tap pressed and released within one
    // frame still counts.
    return down.count(MousePointerId) || std::any_of(down.begin(), down.end(), [](int id) { return id >= 0; });
}

namespace {
// Remembers the position of the primary pointer.
void Track(int pointerId, Vector2 screen) {
    if (pointerId == PrimaryPointer()) St().primaryPosition = screen;
}
}

Vector2 Input::mousePosition() { return St().primaryPosition; }

bool Input::GetMouseButton(int button) { return button == 0 && Delivered(PrimaryPointer()); }
bool Input::GetKeyDown(KeyCode key) { return St().keysDownThisFrame.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return St().keysHeld.count(key) > 0; }
bool Input::anyKey() { return !St().keysHeld.empty() || !St().delivered.empty(); }

int Input::touchCount() {
    // Touch ids start at 0; the mouse is -1 and is left out.
    return static_cast<int>(std::count_if(St().delivered.begin(), St().delivered.end(), [](int id) { return id >= 0; }));
}

void Input::PointerDown(int pointerId, Vector2 screen) {
    InputState& st = St();
    // A second press without a release ends the first one, so an id is listed at most once.
    if (Delivered(pointerId)) PointerUp(pointerId, screen);
    // A pointer refused here is not recorded, so its later moves and release are ignored too.
    if (!multiTouchEnabled && !st.delivered.empty()) return;
    st.delivered.push_back(pointerId);
    st.downThisFrame.insert(pointerId);
    // Follows the push_back, because a first finger becomes the primary pointer only once it is
    // listed.
    Track(pointerId, screen);
    if (pointerId >= 0) Gestures::TouchDown(pointerId, screen);
    EventSystem::PointerDown(pointerId, screen);
}

void Input::PointerMove(int pointerId, Vector2 screen) {
    if (!Delivered(pointerId)) return;
    Track(pointerId, screen);
    if (pointerId >= 0) Gestures::TouchMove(pointerId, screen);
    EventSystem::PointerMove(pointerId, screen);
}

void Input::PointerUp(int pointerId, Vector2 screen) {
    if (!Delivered(pointerId)) return;
    // Precedes the erase, because afterwards this pointer may no longer be primary and its release
    // position would be lost.
    Track(pointerId, screen);
    std::erase(St().delivered, pointerId);
    if (pointerId >= 0) Gestures::TouchUp(pointerId);
    EventSystem::PointerUp(pointerId, screen);
}

void Input::KeyDown(KeyCode key) {
    if (!St().keysHeld.insert(key).second) return;  // key repeat
    bool typed = false;
    if (GameObject* selected = Selection::current())
        for (auto& component : selected->components())
            if (auto* editor = dynamic_cast<ITextInputHandler*>(component.get())) typed |= editor->OnEditKey(key);
    // A key taken by an editor is hidden from GetKeyDown, but GetKey and anyKey still report it as
    // held.
    if (!typed) St().keysDownThisFrame.insert(key);
}

void Input::KeyUp(KeyCode key) { St().keysHeld.erase(key); }

void Input::TypeText(std::string_view utf8) {
    if (GameObject* selected = Selection::current())
        for (auto& component : selected->components())
            if (auto* editor = dynamic_cast<ITextInputHandler*>(component.get())) editor->OnTextInput(utf8);
}

void Input::Wheel(float steps, bool shift) {
    // Invokes the gesture events directly, with no fingers involved: 2 steps pinch by 40 pixels,
    // and -1 step with Shift twists by -10 degrees.
    if (shift) Gestures::onTwist().Invoke(steps * TwistDegreesPerWheelStep);
    else Gestures::onPinch().Invoke(steps * PinchPixelsPerWheelStep);
}

void Input::EndFrame() {
    St().downThisFrame.clear();
    St().keysDownThisFrame.clear();
}

void Input::Reset() {
    InputState& state = St();
    // Held pointers are forgotten without a PointerUp, so no release or click reaches their
    // targets.
    state.delivered.clear();
    state.downThisFrame.clear();
    state.keysHeld.clear();
    state.keysDownThisFrame.clear();
    state.primaryPosition = {};
    multiTouchEnabled = true;
    Gestures::Reset();
    EventSystem::Reset();
}

KeyCode Input::KeyFromName(std::string_view name) {
    static const std::map<std::string_view, KeyCode> names = {{"Escape", KeyCode::Escape},
                                                              {"Return", KeyCode::Return},
                                                              {"Backspace", KeyCode::Backspace},
                                                              {"Tab", KeyCode::Tab},
                                                              {"Space", KeyCode::Space},
                                                              {"LeftShift", KeyCode::LeftShift},
                                                              {"RightShift", KeyCode::RightShift},
                                                              {"LeftControl", KeyCode::LeftControl},
                                                              {"RightControl", KeyCode::RightControl},
                                                              {"Y", KeyCode::Y},
                                                              {"Z", KeyCode::Z},
                                                              {"F11", KeyCode::F11}};
    // Names match exactly, case included; an unknown one gives KeyCode::None.
    const auto found = names.find(name);
    return found == names.end() ? KeyCode::None : found->second;
}
