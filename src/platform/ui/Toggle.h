// An on/off control. A click flips it; the value-changed event gets the new value, only when
// it changes. The checkmark graphic shows while it is on.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/UIEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return toggleGroup.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void ShowCheckmark();

    bool on = false;
    Ref<ToggleGroup> toggleGroup;  // a group may go first
};
