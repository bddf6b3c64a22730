// Keeps at most one of its toggles on: switching one on switches the others off. Unless switch-off
// is allowed, the last toggle on cannot be switched off.
#pragma once

#include <vector>

#include "platform/core/Component.h"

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
    const std::vector<Toggle*>& toggles() const { return members; }

protected:
    void OnDestroy() override;

private:
    std::vector<Toggle*> members;
};
