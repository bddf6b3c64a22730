// Sorts a whole subtree (a body) as one unit among the other renderers, by its own layer and
// order; inside it the renderers keep their own order. A group that is drawn as it was at its
// last draw keeps that drawing and is drawn from it (see DrawingCache).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DrawingCache.h"

class SpriteRenderer;
struct DrawItem;

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Off, every group is drawn sprite by sprite, its kept drawing left as it is (to compare the two ways).
    static inline bool keepDrawings = true;

    // The active sprite renderers of the world, back to front.
    static std::vector<SpriteRenderer*> DrawOrder();
    // Draws the world's renderers and groups, back to front; `worldToTarget` maps world units to target pixels.
    static void DrawWorld(const Affine2D& worldToTarget);
    void Describe(nlohmann::json& out) const override;

private:
    void Draw(const DrawItem& item, const Affine2D& frameToTarget);

    DrawingCache drawing;
};
