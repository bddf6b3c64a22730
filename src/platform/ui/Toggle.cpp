/*
 * Holds the on state and settles each change with an optional group. Set is the common path for
 * clicks and calls: it stores the value, lets the group's rule correct it, updates the checkmark
 * and reports a real change.
 */
#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "platform/ui/ToggleGroup.h"

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (toggleGroup == newGroup) return;
    if (ToggleGroup* old = toggleGroup.Get()) old->UnregisterToggle(this);
    toggleGroup = newGroup;
    if (!newGroup) return;
    // Must precede the notification: the group has to count this toggle as on, or it would refuse
    // to switch the others off.
    newGroup->RegisterToggle(this);
    // A toggle that joins while on switches the others off.
    if (on && isActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    const bool before = on;
    on = value;
    ToggleGroup* group = toggleGroup.Get();
    if (group && group->isActiveAndEnabled() && gameObject()->activeInHierarchy()) {
        // The new value is already stored, so switching off the last one finds none on and is
        // undone; before then equals on, and no event is sent.
        if (on || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            on = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    ShowCheckmark();
    if (before != on && sendCallback) onValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) SetIsOn(!on);
}

void Toggle::OnEnable() { ShowCheckmark(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* group = toggleGroup.Get()) group->UnregisterToggle(this);
    toggleGroup = {};
}

void Toggle::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["isOn"] = on;
}
