// One star of the rating box: pressed, it passes its place among its siblings to the box.
#pragma once

#include "platform/core/Component.h"

class UIStarBtn : public Component {
protected:
    void Start() override;
};
