// Where labels really draw: the pixels each one adds to the frame, found by drawing the frame
// without it and with it. A label's fields say where it should draw; this says where it does.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/ui/Frame.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The bounding box (y up) of the pixels that each label adds to the frame; empty when it adds none.
// One frame is drawn with all of them hidden, then one with each alone.
inline std::vector<ScreenRect> DrawnEach(const std::vector<Text*>& labels) {
    std::vector<Color> colours;
    for (Text* label : labels) {
        colours.push_back(label->color);
        label->color.a = 0;
    }
    // Twice first: a still body is drawn from its kept drawing from its second frame on, a few
    // levels off its first, and only the labels may differ.
    Frame::Render();
    Frame::Render();
    const auto without = Graphics::CaptureScreen();
    std::vector<ScreenRect> drawn;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        labels[k]->color = colours[k];
        Frame::Render();
        const auto with = Graphics::CaptureScreen();
        labels[k]->color.a = 0;
        int left = with->width(), right = -1, top = with->height(), bottom = -1;
        for (int y = 0; y < with->height(); ++y)
            for (int x = 0; x < with->width(); ++x) {
                const Color a = with->GetPixel(x, y), b = without->GetPixel(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        const float h = static_cast<float>(with->height());
        drawn.push_back(right < 0 ? ScreenRect{}
                                  : ScreenRect{static_cast<float>(left), h - 1 - bottom, static_cast<float>(right - left + 1),
                                               static_cast<float>(bottom - top + 1)});
    }
    for (std::size_t k = 0; k < labels.size(); ++k) labels[k]->color = colours[k];
    return drawn;
}

inline ScreenRect DrawnBy(Text& label) { return DrawnEach({&label}).front(); }

// True when `drawn` lies inside `box`, give or take a pixel of anti-aliasing.
inline bool Inside(const ScreenRect& drawn, const ScreenRect& box, float slack = 1) {
    return drawn.x >= box.x - slack && drawn.y >= box.y - slack && drawn.x + drawn.width <= box.x + box.width + slack &&
           drawn.y + drawn.height <= box.y + box.height + slack;
}
