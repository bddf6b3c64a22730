#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "platform/ui/ToggleGroup.h"

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (toggleGroup == newGroup) return;
    if (toggleGroup) toggleGroup->UnregisterToggle(this);
    toggleGroup = newGroup;
    if (!newGroup) return;
    newGroup->RegisterToggle(this);
    // A toggle that joins while on switches the others off.
    if (on && isActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    const bool before = on;
    on = value;
    if (toggleGroup && toggleGroup->isActiveAndEnabled() && gameObject()->activeInHierarchy()) {
        if (on || (!toggleGroup->AnyTogglesOn() && !toggleGroup->allowSwitchOff)) {
            on = true;
            toggleGroup->NotifyToggleOn(this, sendCallback);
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
    if (toggleGroup) toggleGroup->UnregisterToggle(this);
    toggleGroup = nullptr;
}

void Toggle::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["isOn"] = on;
}
