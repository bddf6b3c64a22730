// Keeps at most one of its toggles on: switching one on switches the others off. Unless switch-off
// is allowed, the last toggle on cannot be switched off.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle off (with their events).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // Switches all off with their events, even when switch-off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // The members still there, in the order they joined.
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> members;  // a toggle may go without leaving
};
