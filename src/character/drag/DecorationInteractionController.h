// On every spawned decoration: pressed, it is held and offered to the trash (no gestures, no
// frame, no change of order or of the current body); dragged, it follows the finger.
#pragma once

#include "character/drag/InteractionController.h"

class DecorationInteractionController : public InteractionController {
public:
    void OnPointerDown(PointerEventData& eventData) override;

protected:
    void Start() override;
    void LetGo(bool dropping) override;
};
