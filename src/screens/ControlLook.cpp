/*
 * Switches a button and its look together; a null button is ignored.
 */
#include "screens/ControlLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace ControlLook {
void SetUsable(Button* button, bool usable) {
    if (!button) return;
    button->SetInteractable(usable);
    // Alpha is overwritten, not scaled: a part that was half transparent becomes fully opaque once
    // the button is usable.
    for (Graphic* part : button->gameObject()->GetComponentsInChildren<Graphic>(true)) part->color.a = usable ? 255 : FadedAlpha;
}
}  // namespace ControlLook
