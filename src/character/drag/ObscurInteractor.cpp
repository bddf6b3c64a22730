#include "character/drag/ObscurInteractor.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void ObscurInteractor::OnEnable() {
    canInteract = false;
    StartCoroutine(AllowInteraction());
}

Routine ObscurInteractor::AllowInteraction() {
    // The span is read as the time passes, so it may be set after the panel is first enabled.
    const double shown = Time::time;
    co_await Until{[this, shown] { return Time::time - shown >= DelayInteractSpan; }};
    canInteract = true;
}

void ObscurInteractor::OnPointerClick(PointerEventData&) {
    if (!canInteract) return;
    canInteract = false;
    if (FadeType == EFadeType::Hide) gameObject()->SetActive(false);
    else GameObject::Destroy(gameObject());
}

void ObscurInteractor::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["DelayInteractSpan"] = DelayInteractSpan;
    out["FadeType"] = static_cast<int>(FadeType);
    out["canInteract"] = canInteract;
}
