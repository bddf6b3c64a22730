// The root of a user-interface tree. Its rectangle is the screen measured in reference units
// (1080 x 1920 by default, scaled to the screen between matching its width and its height);
// canvases draw in their sort order, those behind the world before the cameras.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Graphic;

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0: match width, 1: match height
    int sortingOrder = 0;
    bool behindWorld = false;

    float scaleFactor() const;

    static void LayoutAll();
    static void DrawAll(bool behindTheWorld);
    // The graphics under a screen point, front-most first (those in front of the world, or behind it).
    static std::vector<Graphic*> RaycastAll(Vector2 screen, bool behindTheWorld);
    static std::vector<Canvas*> Ordered();

    void Layout();
    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
