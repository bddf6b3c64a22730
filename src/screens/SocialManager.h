#pragma once

#include "platform/core/Component.h"

// Starts the social network's SDK and reports each app activation. Lives across scene loads.
class SocialManager : public Component {
public:
    bool socialInitialized = false;

protected:
    void Awake() override;
};
