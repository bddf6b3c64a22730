/*
 * Holds weak membership and the rule of one toggle on. It works together with Toggle::Set, which
 * calls NotifyToggleOn; that calls Set(false) on the others, and each of them asks AnyTogglesOn in
 * turn.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Clears out members that are gone; joining twice has no effect.
    std::erase_if(members, [](const Ref<Toggle>& member) { return !member; });
    if (std::find(members.begin(), members.end(), toggle) == members.end()) members.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(members, [toggle](const Ref<Toggle>& member) { return !member || member == toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& member : members)
        if (Toggle* toggle = member.Get()) live.push_back(toggle);
    return live;
}

// The given toggle must already be a member and on, so that the others see one on and may go off.
// The loop runs over a copy, so listeners may change the membership.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* other : toggles())
        if (other != toggle && other->isOn()) other->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, or the last toggle would switch itself back on.
    allowSwitchOff = true;
    for (Toggle* toggle : toggles()) toggle->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(members.begin(), members.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : toggles())
        if (toggle->isOn()) on.push_back(toggle);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}
