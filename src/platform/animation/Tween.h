// A two-way animation of one property of its object between `from` and `to`: position (the
// anchored position of a user-interface element, else the local position), scale, size or
// colour alpha (x, 0..255). Played forward it runs towards `to`, backward towards `from`,
// each time from wherever it is, after `delay`.
#pragma once

#include <functional>

#include "platform/animation/Easing.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/UIEvent.h"

enum class TweenProperty { Position, Scale, Size, Alpha };

class Tween : public Component {
public:
    TweenProperty property = TweenProperty::Position;
    Vector3 from, to;
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    // After each play that reaches its end.
    UIEvent<> onFinished;

    void PlayForward(std::function<void()> onComplete = {});
    void PlayBackward(std::function<void()> onComplete = {});
    // 0 at `from`, 1 at `to`; sets the property there and stops.
    void SetProgress(float progress);
    float progress() const { return t; }
    bool isPlaying() const { return direction != 0; }

    // Scales the object from its current scale to `target`, replacing an earlier such scaling;
    // the helper removes itself when done.
    static Tween* ScaleTo(GameObject& object, Vector3 target, float duration, Ease ease, std::function<void()> onComplete = {});
    // Slides a user-interface element between two anchored positions: set at `hidden` now,
    // played forward it comes to `shown`.
    static constexpr float SlideSeconds = 0.3f;
    static Tween* Slide(GameObject& object, Vector2 hidden, Vector2 shown, float duration = SlideSeconds,
                        Ease ease = Ease::OutCubic);

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    void Play(int towards, std::function<void()> onComplete);
    void Apply();

    float t = 0;
    int direction = 0;
    float waited = 0;
    bool oneShot = false;
    std::function<void()> completion;
};
