// A user-interface text: UTF-8, a size in canvas units, a colour, an alignment in its
// rectangle, wrapped at the rectangle's width unless told to overflow.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture2D.h"
#include "platform/ui/Graphic.h"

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

    void Draw() override;
    void Describe(nlohmann::json& out) const override;

private:
    struct Rendered {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int align = 0;
        std::unique_ptr<Texture2D> texture;
    };
    Rendered cache;
};
