#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/ToastQueue.h"

class Image;
class Text;

// Shows a toast queue near the bottom of the screen, in front of everything: a dark plate
// with the text, fading out with the toast. A toast that would cover the place last pressed
// (the control that asked for it, as a rule) shows near the top instead. Lives across scene
// loads; game time moves it on.
class ToastView : public Component {
public:
    // Where the screen was last pressed, in screen pixels.
    using PressedAt = std::function<Vector2()>;

    static constexpr float LowAnchor = 0.12f, HighAnchor = 0.88f;

    // A new view object ("Toasts", with its own canvas) showing `queue`; without `pressedAt`
    // every toast shows near the bottom.
    static ToastView* Create(ToastQueue& queue, PressedAt pressedAt = {});

protected:
    void Update() override;

private:
    // Near the bottom, unless that band, grown by a control's height, holds the last press.
    void Place();

    ToastQueue* queue = nullptr;
    PressedAt pressedAt;
    std::string placedFor;
    bool shownBefore = false;
    Ref<Image> plate;
    Ref<Text> label;
};
