#include "menus/PopupBox.h"

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"

namespace {
Routine BringBack(Ref<Button> trigger) {
    co_await Seconds{PopupBox::TriggerPause};
    if (Button* button = trigger.Get()) button->SetInteractable(true);
}
}

void PopupBox::OnEnable() {
    Button* trigger = TriggerBtn.Get();
    if (!trigger) return;
    trigger->SetInteractable(false);
    // The button runs the wait itself: the popup's own routines stop when it hides.
    if (!trigger->StartCoroutine(BringBack(TriggerBtn))) trigger->SetInteractable(true);
}

void PopupBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["TriggerBtn"] = TriggerBtn ? nlohmann::json(TriggerBtn->gameObject()->name) : nlohmann::json(nullptr);
}
