#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ToastQueue.h"

class Image;
class Text;

// Shows a toast queue near the bottom of the screen, in front of everything: a dark plate
// with the text, fading out with the toast. Lives across scene loads; game time moves it on.
class ToastView : public Component {
public:
    // A new view object ("Toasts", with its own canvas) showing `queue`.
    static ToastView* Create(ToastQueue& queue);

protected:
    void Update() override;

private:
    ToastQueue* queue = nullptr;
    Ref<Image> plate;
    Ref<Text> label;
};
