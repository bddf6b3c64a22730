// Sorts a whole subtree (a body) as one unit among the other renderers, by its own layer and
// order; inside it the renderers keep their own order.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

class SpriteRenderer;

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The active sprite renderers of the world, back to front.
    static std::vector<SpriteRenderer*> DrawOrder();
    void Describe(nlohmann::json& out) const override;
};
