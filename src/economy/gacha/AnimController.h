#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;

// Receives the gacha machine's animation events on the knob ("Knob"), the capsule pool and
// the falling capsule ("Gacha"), and hands each stage on to the next.
class AnimController : public Component {
public:
    static constexpr const char* KnobName = "Knob";
    static constexpr const char* CapsuleName = "Gacha";
    static constexpr const char* AnimParameter = "Anim";

    Ref<Animator> animator;

    // Shortly before the capsule's animation ends: the prize popup opens.
    void OnAnimEnding();
    // At the end of each animation: the knob releases the capsule, the capsule hides.
    void OnAnimEnd();

protected:
    void Start() override;
};
