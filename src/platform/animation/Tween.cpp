/*
 * Moves a progress value t between 0 and 1 over time and writes the eased blend of two end values
 * to one property. Play only sets direction, delay and completion; Update does the stepping, calls
 * Apply, and on reaching an end stops and notifies. The static helpers add a configured tween to
 * an object.
 */
#include "platform/animation/Tween.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void Tween::PlayForward(std::function<void()> onComplete) { Play(1, std::move(onComplete)); }
void Tween::PlayBackward(std::function<void()> onComplete) { Play(-1, std::move(onComplete)); }

void Tween::Play(int towards, std::function<void()> onComplete) {
    // t is left alone, so a reversed tween turns round where it stands. The delay starts over, and
    // a completion still waiting is dropped uncalled.
    direction = towards;
    waited = 0;
    completion = std::move(onComplete);
}

void Tween::SetProgress(float progress) {
    t = std::clamp(progress, 0.0f, 1.0f);
    // Stops without calling the completion or onFinished.
    direction = 0;
    Apply();
}

void Tween::Update() {
    if (direction == 0) return;
    float dt = Time::deltaTime;
    if (waited < delay) {
        waited += dt;
        if (waited < delay) return;
        // Only the time past the delay counts: with delay 0.5, waited 0.4 and a frame of 0.2, 0.1
        // is left to move.
        dt = waited - delay;
    }
    // A duration of zero or less jumps straight to the end.
    t = duration <= 0 ? (direction > 0 ? 1.0f : 0.0f) : std::clamp(t + direction * dt / duration, 0.0f, 1.0f);
    Apply();
    if ((direction > 0 && t < 1) || (direction < 0 && t > 0)) return;
    // Direction and completion are cleared before the callbacks, so a callback can start a new
    // play without it being wiped afterwards.
    direction = 0;
    auto done = std::move(completion);
    completion = {};
    if (done) SafeCall("tween completion", done);
    onFinished.Invoke();
    if (oneShot) GameObject::Destroy(this);
}

void Tween::Apply() {
    // The back curves take k outside 0..1, so value may pass either end.
    const float k = Evaluate(ease, t);
    const Vector3 value = from + (to - from) * k;
    GameObject& object = *gameObject();
    switch (property) {
        case TweenProperty::Position:
            if (auto* rt = object.GetComponent<RectTransform>()) rt->anchoredPosition = value.xy();
            else object.transform.localPosition = value;
            break;
        case TweenProperty::Scale: object.transform.localScale = value; break;
        case TweenProperty::Size:
            if (auto* rt = object.GetComponent<RectTransform>()) rt->SetSize(value.xy());
            break;
        case TweenProperty::Alpha: {
            // Clamped because an overshoot would not fit a byte; adding 0.5 rounds to nearest, so
            // 127.6 gives 128.
            const auto alpha = static_cast<std::uint8_t>(std::clamp(value.x, 0.0f, 255.0f) + 0.5f);
            for (Graphic* graphic : object.GetComponents<Graphic>()) graphic->color.a = alpha;
            for (SpriteRenderer* renderer : object.GetComponents<SpriteRenderer>()) renderer->color.a = alpha;
            break;
        }
    }
}

Tween* Tween::ScaleTo(GameObject& object, Vector3 target, float duration, Ease ease, std::function<void()> onComplete) {
    for (Tween* earlier : object.GetComponents<Tween>())
        if (earlier->oneShot && !earlier->IsDestroyPending()) {
            // Stops the earlier tween from moving the scale while its destruction is pending; its
            // completion is not called.
            earlier->direction = 0;
            GameObject::Destroy(earlier);
        }
    Tween* tween = object.AddComponent<Tween>();
    tween->oneShot = true;
    tween->property = TweenProperty::Scale;
    // Starts from the scale reached so far, so replacing a running tween causes no jump.
    tween->from = object.transform.localScale;
    tween->to = target;
    tween->duration = duration;
    tween->ease = ease;
    tween->PlayForward(std::move(onComplete));
    return tween;
}

Tween* Tween::Slide(GameObject& object, Vector2 hidden, Vector2 shown, float duration, Ease ease) {
    Tween* tween = object.AddComponent<Tween>();
    tween->property = TweenProperty::Position;
    tween->from = {hidden.x, hidden.y, 0};
    tween->to = {shown.x, shown.y, 0};
    tween->duration = duration;
    tween->ease = ease;
    // Must follow the settings above, since it applies them at once to place the object at hidden.
    tween->SetProgress(0);
    return tween;
}

void Tween::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["progress"] = t;
    out["playing"] = direction > 0 ? "forward" : direction < 0 ? "backward" : "no";
}
