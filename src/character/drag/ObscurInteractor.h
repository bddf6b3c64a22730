// A panel that a tap hides or destroys, but only once `DelayInteractSpan` seconds have passed
// since it was last shown, so that the tap that opened it cannot close it at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

enum class EFadeType { Hide = 0, Destory = 1 };

class ObscurInteractor : public Component, public IPointerClickHandler {
public:
    float DelayInteractSpan = 0;
    EFadeType FadeType = EFadeType::Hide;

    void OnPointerClick(PointerEventData& eventData) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;

private:
    Routine AllowInteraction();

    bool canInteract = false;
};
