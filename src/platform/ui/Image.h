// A user-interface picture: a sprite (or a plain rectangle without one) tinted by its colour,
// drawn stretched over its rectangle, tiled at the sprite's own pixel size, or filled in part.
#pragma once

#include <memory>

#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;
    // Shown instead of `sprite` while set (a pressed button's picture).
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left (bottom), 1: from the right (top)
    float fillAmount = 1;
    bool preserveAspect = false;  // a simple image fits inside its rectangle, keeping the sprite's shape
    // A simple or filled image covers its rectangle, keeping the sprite's shape: what overflows
    // is cropped evenly from both sides (a full-screen background on any screen).
    bool cover = false;

    // Sizes the rectangle to the sprite's own pixels (one canvas unit per sprite pixel at 100 pixels per unit).
    void SetNativeSize();
    void Draw() override;
    void Describe(nlohmann::json& out) const override;

    const std::shared_ptr<Sprite>& shownSprite() const { return overrideSprite ? overrideSprite : sprite; }

private:
    void DrawPiece(Vector2 quadMin, Vector2 quadSize, float u0, float v0, float u1, float v1);
    // The part of the sprite shown over the rectangle `r` (fractions, v from the bottom).
    ScreenRect ShownPart(const ScreenRect& r) const;
};
