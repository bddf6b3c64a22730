#pragma once

#include <cstdint>

#include "platform/io/Nullable.h"

// Asset records made by the content tools and loaded by resource path when a prop is put
// on or dyed. Their JSON forms:
//   colour      {"r":255,"g":255,"b":255,"a":255}, each channel an integer 0..255
//   sprite      a sprite resource path string, e.g. "Props/Hair/Back/bk1_base"
//   ColorLump   {"Id":..., "Basic":colour, "Line":colour, "Shade":colour}
//   EyeColorLump{"Base1":colour, "Base2":colour, "Subline1":colour, "Subline2":colour}
//   Composition {"Sprites":[sprite, ...]}  (n-th sprite for the slot's n-th layer)
//   Pose        {"Base":sprite, "Line":sprite, "Subline":sprite}
// A missing colour is white, which shows a sprite's own colours.

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("r", self.r);
        field("g", self.g);
        field("b", self.b);
        field("a", self.a);
    }
};

struct ColorLump {
    NullableString Id;
    Color32 Basic;
    Color32 Line;
    Color32 Shade;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Basic", self.Basic);
        field("Line", self.Line);
        field("Shade", self.Shade);
    }
};

struct EyeColorLump {
    Color32 Base1;
    Color32 Base2;
    Color32 Subline1;
    Color32 Subline2;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Base1", self.Base1);
        field("Base2", self.Base2);
        field("Subline1", self.Subline1);
        field("Subline2", self.Subline2);
    }
};

struct Composition {
    NullableList<std::string> Sprites = std::vector<std::string>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Sprites", self.Sprites);
    }
};

struct Pose {
    NullableString Base;
    NullableString Line;
    NullableString Subline;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Base", self.Base);
        field("Line", self.Line);
        field("Subline", self.Subline);
    }
};
