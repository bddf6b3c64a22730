/*
 * Moves a gacha draw from one animation to the next by reacting to events in the clips. One
 * component type serves several objects and tells them apart by name: the end of the knob's turn
 * starts the capsule, and the capsule's events open the prize popup and then hide the capsule.
 */
#include "economy/gacha/AnimController.h"

#include "economy/gacha/UIGacha.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

void AnimController::Start() {
    animator = GetComponent<Animator>();
    if (!animator) {
        Debug::LogError("AnimController on " + gameObject()->name + " has no animator");
        return;
    }
    // The animator keeps its handlers and may outlive this component.
    Ref<AnimController> self = this;
    animator->BindEvent("OnAnimEnd", [self] {
        if (self) self->OnAnimEnd();
    });
    animator->BindEvent("OnAnimEnding", [self] {
        if (self) self->OnAnimEnding();
    });
}

void AnimController::OnAnimEnd() {
    // Clearing the flag returns the animator to rest, ready for the next draw; for the capsule
    // pool this is the whole step.
    if (Animator* own = animator.Get()) own->SetBool(AnimParameter, false);
    const std::string& name = gameObject()->name;
    if (name == KnobName) {
        UIGacha* screen = UIGacha::TwoLevelsAbove(*gameObject());
        Animator* capsule = screen ? screen->GachaAnimator.Get() : nullptr;
        if (!capsule) return;
        // Activated before its sound and animation start, because the capsule rests inactive
        // between draws.
        capsule->gameObject()->SetActive(true);
        if (auto* sound = capsule->GetComponent<AudioSource>()) sound->Play();
        capsule->SetBool(AnimParameter, true);
    } else if (name == CapsuleName) {
        gameObject()->SetActive(false);
    }
}

void AnimController::OnAnimEnding() {
    if (gameObject()->name != CapsuleName) return;
    UIGacha* screen = UIGacha::TwoLevelsAbove(*gameObject());
    if (GameObject* popup = screen ? screen->gameObject()->Find(UIGacha::PopupName) : nullptr) popup->SetActive(true);
}
