/*
 * Passes a click to onClick only while interactable, active and enabled.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}
