#pragma once

#include "platform/core/Component.h"

// Starts the social network's SDK and reports each app activation. Lives across scene loads.
class SocialManager : public Component {
public:
    bool socialInitialized = false;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
};
