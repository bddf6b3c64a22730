// The prop models' behaviour on the stage: dressing bodies, editing outfits, spawning
// decorations. Its members are spread over the *Model.cpp files, one per model family.
#pragma once

#include "data/ModelBehaviour.h"

class PropDressing final : public ModelBehaviour {
public:
    LUMIDOLL_PROP_BEHAVIOUR(override)
};

// Installs the one shared instance; the game and the tests that build the stage call it first.
void InstallPropBehaviour();
