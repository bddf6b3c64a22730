// The start screen's doll: dressed in the player's last outfit on its stage, or in the initial
// one on a first run. The scene's data manager only reads, so the start screen changes no file.
#pragma once

#include "data/PlayerRecords.h"
#include "platform/core/Component.h"

class StartDoll : public Component {
public:
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    // The outfit as shown: a piece that cannot be drawn is left out.
    Template worn;
};
