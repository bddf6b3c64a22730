// One player action on the stage. What it changes on the current body (and, reaching the stage,
// the background every body shares) becomes one step of that body's history when it ends; an
// action that changes nothing leaves none. Steps opened while one is open belong to it, so an
// action made of others (a prop switched for another, a random outfit) is still one step.
#pragma once

#include <optional>

#include "character/outfits/OutfitSnapshot.h"
#include "platform/core/Ref.h"

class OutfitStep {
public:
    enum class Reach { Body, Stage };

    explicit OutfitStep(Reach reach = Reach::Body);
    ~OutfitStep();
    OutfitStep(const OutfitStep&) = delete;
    OutfitStep& operator=(const OutfitStep&) = delete;

private:
    Ref<GameObject> body;
    std::optional<OutfitSnapshot> before;
    static inline int openSteps = 0;
};
