// How much of a slot's picture shows past the pieces of its body drawn over it. Each piece is
// drawn on its own, small and off screen, so what counts is what the player would see.
#pragma once

#include <vector>

class GameObject;

struct SlotCover {
    // The share of the slot's drawn pixels that no later piece of the body draws over; 1 when
    // the slot draws nothing or there is nothing to draw with.
    float shown = 1;
    // The body's other slots that each draw over at least a quarter of it, back to front.
    std::vector<GameObject*> covering;

    static SlotCover Measure(const GameObject& body, const GameObject& slot);
};
