/*
 * Advances the current state's clip by scaled frame time, writes the sampled values onto the
 * object and its descendants, then calls the handlers bound to the events just passed. States,
 * transitions and handlers are registered by name beforehand. SetBool looks for a matching
 * transition and hands it to Play, which resets the time and sets the entered flag that the next
 * Update consumes. Sampling comes before events in Update, so a handler sees the pose of the new
 * time.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/SafeCall.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {
// An empty path means the object itself. Sample skips a curve or track whose target comes back
// null.
GameObject* Target(GameObject& self, const std::string& path) { return path.empty() ? &self : self.Find(path); }
}

// Adding a name again replaces its clip.
void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip) { states[std::move(name)] = std::move(clip); }

void Animator::AddTransition(std::string parameter, bool value, std::string state) {
    transitions.push_back({std::move(parameter), value, std::move(state)});
}

void Animator::BindEvent(std::string functionName, std::function<void()> handler) {
    // One handler per name: a later binding replaces the earlier one.
    handlers[std::move(functionName)] = std::move(handler);
}

void Animator::SetBool(const std::string& parameter, bool value) {
    parameters[parameter] = value;
    // Transitions are tried in the order they were added and the first match wins. One that leads
    // to the current state is passed over, so repeating a SetBool does not restart the clip that
    // is already running.
    for (const Transition& transition : transitions)
        if (transition.parameter == parameter && transition.value == value && transition.state != current) {
            Play(transition.state);
            return;
        }
}

bool Animator::GetBool(const std::string& parameter) const {
    const auto found = parameters.find(parameter);
    // A parameter that was never set reads as false and is not added to the map.
    return found != parameters.end() && found->second;
}

void Animator::Play(const std::string& state) {
    // An unknown name leaves the current state running.
    if (!states.count(state)) {
        Debug::LogError("animator of " + gameObject()->name + " has no state " + state);
        return;
    }
    current = state;
    time = 0;
    entered = true;
    // The first pose is applied at once, while events at time 0 wait for the next Update.
    Sample(*states[state], 0);
}

bool Animator::isPlaying() const {
    const auto found = states.find(current);
    // Update clamps a non-looping clip's time to its length, which is what turns this false at the
    // end.
    return found != states.end() && found->second && (found->second->loop || time < found->second->length);
}

void Animator::Update() {
    const auto found = states.find(current);
    if (found == states.end() || !found->second) return;
    const std::shared_ptr<AnimationClip> clip = found->second;  // a handler may switch states
    // The lower bound keeps fmod below from dividing by zero for a clip of no length.
    const float length = std::max(clip->length, 1e-6f);
    const float from = entered ? -1.0f : time;  // on entering, events at time 0 fire too
    // A finished clip stops here, so its last events do not fire again each frame.
    if (!clip->loop && !entered && time >= length) return;
    entered = false;
    const float now = time + Time::deltaTime * speed;
    if (!clip->loop || now < length) {
        time = std::min(now, length);
        Sample(*clip, time);
        FireEvents(*clip, from, time);
        return;
    }
    // Through the end: the rest of this pass, then the next pass from its start.
    time = std::fmod(now, length);
    // With length 1, time 0.9 and a step of 0.2, now is 1.1 and time becomes 0.1: events in (0.9,
    // 1] fire first, then those from 0 up to 0.1.
    Sample(*clip, time);
    FireEvents(*clip, from, length);
    FireEvents(*clip, -1, time);
}

void Animator::Sample(const AnimationClip& clip, float at) {
    GameObject& self = *gameObject();
    for (const AnimationCurve& curve : clip.curves) {
        GameObject* target = Target(self, curve.path);
        if (!target) continue;
        const float value = curve.Evaluate(at);
        Transform& t = target->transform;
        switch (curve.property) {
            case CurveProperty::PositionX: t.localPosition.x = value; break;
            case CurveProperty::PositionY: t.localPosition.y = value; break;
            case CurveProperty::ScaleX: t.localScale.x = value; break;
            case CurveProperty::ScaleY: t.localScale.y = value; break;
            case CurveProperty::Rotation: t.localRotation = value; break;
            // Interpolated values become a switch at one half.
            case CurveProperty::Active: target->SetActive(value >= 0.5f); break;
        }
    }
    for (const SpriteTrack& track : clip.sprites) {
        GameObject* target = Target(self, track.path);
        if (!target || track.keys.empty()) continue;
        const SpriteKeyframe* shown = &track.keys.front();
        // The last key at or before the time wins, so keys must be in ascending order. With keys
        // at 0, 0.2 and 0.4, time 0.3 shows the second; before the first key's time the first is
        // shown anyway.
        for (const SpriteKeyframe& key : track.keys)
            if (key.time <= at) shown = &key;
        if (auto* renderer = target->GetComponent<SpriteRenderer>()) renderer->sprite = shown->sprite;
        if (auto* image = target->GetComponent<Image>()) image->sprite = shown->sprite;
    }
}

// Fires the events with after < time <= upTo.
void Animator::FireEvents(const AnimationClip& clip, float after, float upTo) {
    // A copy, because a handler may change current while the loop runs.
    const std::string state = current;
    for (const AnimationEvent& event : clip.events) {
        if (current != state) return;  // a handler moved to another state
        if (event.time <= after || event.time > upTo) continue;
        const auto handler = handlers.find(event.functionName);
        if (handler == handlers.end()) {
            Debug::LogError("animation event " + event.functionName + " of " + gameObject()->name + " has no receiver");
            continue;
        }
        SafeCall("animation event", handler->second);
    }
}

void Animator::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["state"] = current;
    out["time"] = time;
    // Starts as an object so that an animator without parameters reports {} and not null.
    nlohmann::json flags = nlohmann::json::object();
    for (auto& [name, value] : parameters) flags[name] = value;
    out["parameters"] = std::move(flags);
}
