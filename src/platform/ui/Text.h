// A user-interface text: UTF-8, a size in canvas units, a colour, an alignment in its
// rectangle, wrapped at the rectangle's width unless told to overflow, or fitted to it.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture2D.h"
#include "platform/ui/Graphic.h"

struct SDL_Surface;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Above 0, the text fits its rectangle: too wide for one line, it shrinks down to this size;
    // still too wide, it wraps, shrinking on until its lines fit the rectangle's height.
    int minFontSize = 0;

    void Draw() override;
    void Describe(nlohmann::json& out) const override;

private:
    struct Rendered {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int fitHeight = 0;
        int align = 0;
        int generation = 0;  // the renderer it was made for
        std::unique_ptr<Texture2D> texture;
    };
    SDL_Surface* Render(int pixelSize, int wrapWidth) const;
    // The surface of the largest size at which the text fits `width` x `height` pixels as said above.
    SDL_Surface* RenderFitted(int pixelSize, int minPixelSize, int width, int height) const;
    Rendered cache;
};
