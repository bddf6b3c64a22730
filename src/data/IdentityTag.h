#pragma once

#include "data/Identity.h"
#include "platform/core/Component.h"

// Carries the catalogue identity of a menu item or colour swatch.
class IdentityTag : public Component {
public:
    Identity IdentityInfo;

    void Describe(nlohmann::json& out) const override;
};
