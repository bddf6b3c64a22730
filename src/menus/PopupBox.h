// A popup whose trigger button pauses while it is shown, so a quick second tap cannot open it
// twice; the button comes back after a second, even when the popup closes sooner.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;

class PopupBox : public Component {
public:
    static constexpr double TriggerPause = 1.0;

    Ref<Button> TriggerBtn;

    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
};
