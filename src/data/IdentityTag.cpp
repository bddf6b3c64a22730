/*
 * Adds the carried identity to the component's own description, writing the unlock type as its
 * integer.
 */
#include "data/IdentityTag.h"

#include <nlohmann/json.hpp>

void IdentityTag::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IdentityInfo"] = {{"Id", IdentityInfo.Id},
                           {"Category", IdentityInfo.Category},
                           {"Index", IdentityInfo.Index},
                           {"UnlockType", static_cast<int>(IdentityInfo.UnlockType)}};
}
