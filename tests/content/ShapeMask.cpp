/*
 * Reduces one or more sprites to a 64 x 64 mask of coverages and compares such masks, so that
 * templates drawn alike count as one shape. ShapeMask::Of takes one of two ways: a lone opaque
 * sprite goes through DarkOf, anything else through AlphaOf and then Trim. Either way gives a
 * Grid, which is scaled and centred into the mask. ShapeCount::Of compares each template's mask
 * with the masks that started the shapes found so far, and MergesText prints what it merged.
 */
#include "ShapeMask.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/render/Sprite.h"

namespace {

// A grid of values over a box of canvas pixels.
struct Grid {
    // The origin can be negative, since canvas coordinates run from the centre. At takes canvas
    // coordinates and checks no range, so callers must stay inside the box.
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<float> values;
    float& At(int x, int y) { return values[static_cast<size_t>(y - y0) * width + (x - x0)]; }
};

// Where a sprite's top-left pixel lies with the canvas centre at 0, 0 (y down).
std::pair<int, int> Corner(const Sprite& sprite) {
    // The pivot counts up from the bottom edge while rows count down, hence 1 - pivot.y. A 100 x
    // 50 sprite with pivot 0.5, 0 gets the corner -50, -50 and lies above the centre; with pivot
    // 0.5, 1 it gets -50, 0 and lies below it.
    return {static_cast<int>(std::lround(-sprite.pivot.x * sprite.rect.width)),
            static_cast<int>(std::lround(-(1 - sprite.pivot.y) * sprite.rect.height))};
}

// A single pixel of alpha 254 is enough to have the picture treated as a silhouette.
bool IsOpaque(const Sprite& sprite) {
    for (int y = 0; y < sprite.rect.height; ++y)
        for (int x = 0; x < sprite.rect.width; ++x)
            if (sprite.texture->GetPixel(sprite.rect.x + x, sprite.rect.y + y).a < 255) return false;
    return true;
}

// The layers' alpha in 0..1, each cell the most opaque layer's.
Grid AlphaOf(const std::vector<std::shared_ptr<Sprite>>& layers) {
    int left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto [x, y] = Corner(*layers[i]);
        // The first layer sets the box outright; growing it from the zeros would pull in the
        // canvas centre even where no layer reaches it.
        left = i == 0 ? x : std::min(left, x);
        top = i == 0 ? y : std::min(top, y);
        right = i == 0 ? x + layers[i]->rect.width : std::max(right, x + layers[i]->rect.width);
        bottom = i == 0 ? y + layers[i]->rect.height : std::max(bottom, y + layers[i]->rect.height);
    }
    Grid grid{left, top, right - left, bottom - top, {}};
    grid.values.assign(static_cast<size_t>(grid.width) * grid.height, 0);
    for (const auto& layer : layers) {
        const auto [cx, cy] = Corner(*layer);
        for (int y = 0; y < layer->rect.height; ++y)
            for (int x = 0; x < layer->rect.width; ++x) {
                float& cell = grid.At(cx + x, cy + y);
                cell = std::max(cell, layer->texture->GetPixel(layer->rect.x + x, layer->rect.y + y).a / 255.0f);
            }
    }
    return grid;
}

// An opaque picture's dark half: 1 where it is darker than its mean brightness.
Grid DarkOf(const Sprite& picture) {
    Grid grid{0, 0, picture.rect.width, picture.rect.height, {}};
    grid.values.reserve(static_cast<size_t>(grid.width) * grid.height);
    double sum = 0;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            const Color p = picture.texture->GetPixel(picture.rect.x + x, picture.rect.y + y);
            grid.values.push_back(0.299f * p.r + 0.587f * p.g + 0.114f * p.b);
            sum += grid.values.back();
        }
    const double mean = sum / grid.values.size();
    // The mean needs every pixel, so the values hold brightness first and become 1 or 0 in this
    // second pass.
    for (float& value : grid.values) value = value < mean ? 1.0f : 0.0f;
    return grid;
}

// The box of the cells that show (a faint anti-aliased fringe does not count).
void Trim(Grid& grid) {
    // The limits start crossed, so right < left still holds after the loop only if no cell passed
    // the threshold. Alpha 13 passes (0.051), alpha 12 does not (0.047).
    int left = grid.x0 + grid.width, top = grid.y0 + grid.height, right = grid.x0 - 1, bottom = grid.y0 - 1;
    for (int y = grid.y0; y < grid.y0 + grid.height; ++y)
        for (int x = grid.x0; x < grid.x0 + grid.width; ++x)
            if (grid.At(x, y) > 0.05f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) throw std::runtime_error("an empty picture has no shape");
    Grid trimmed{left, top, right - left + 1, bottom - top + 1, {}};
    trimmed.values.reserve(static_cast<size_t>(trimmed.width) * trimmed.height);
    // Faint cells inside the box keep their values; the threshold only sets the edges.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) trimmed.values.push_back(grid.At(x, y));
    grid = std::move(trimmed);
}

}  // namespace

ShapeMask ShapeMask::Of(const std::vector<std::shared_ptr<Sprite>>& layers) {
    if (layers.empty()) throw std::runtime_error("a shape needs a picture");
    const bool opaque = layers.size() == 1 && IsOpaque(*layers.front());
    Grid grid = opaque ? DarkOf(*layers.front()) : AlphaOf(layers);
    // The dark half stays untrimmed, because where it lies in the frame is part of the layout
    // being compared.
    if (!opaque) Trim(grid);
    // Each picture pixel spreads its value over the cells its scaled square covers.
    const double scale = static_cast<double>(Side) / std::max(grid.width, grid.height);
    // A 100 x 50 grid gets scale 0.64, left 0 and top 16, so it fills rows 16 to 47.
    const double left = (Side - grid.width * scale) / 2, top = (Side - grid.height * scale) / 2;
    ShapeMask mask;
    for (int y = 0; y < grid.height; ++y) {
        const double y0 = top + y * scale, y1 = y0 + scale;
        for (int x = 0; x < grid.width; ++x) {
            const float value = grid.values[static_cast<size_t>(y) * grid.width + x];
            if (value <= 0) continue;
            const double x0 = left + x * scale, x1 = x0 + scale;
            // With scale 0.64 and left 0, picture column 1 spans 0.64 to 1.28: cell 0 gets a width
            // of 0.36 and cell 1 gets 0.28. The limit at Side keeps a rounding excess in y1 or x1
            // from reaching cell 64, past the mask's edge.
            for (int cy = static_cast<int>(y0); cy < std::min(Side, static_cast<int>(std::ceil(y1))); ++cy) {
                const double h = std::min<double>(cy + 1, y1) - std::max<double>(cy, y0);
                for (int cx = static_cast<int>(x0); cx < std::min(Side, static_cast<int>(std::ceil(x1))); ++cx) {
                    const double w = std::min<double>(cx + 1, x1) - std::max<double>(cx, x0);
                    mask.coverage[static_cast<size_t>(cy) * Side + cx] += static_cast<float>(value * w * h);
                }
            }
        }
    }
    return mask;
}

double ShapeMask::Similarity(const ShapeMask& other, bool mirrored) const {
    double shared = 0, either = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const float a = coverage[static_cast<size_t>(y) * Side + x];
            const float b = other.coverage[static_cast<size_t>(y) * Side + (mirrored ? Side - 1 - x : x)];
            shared += std::min(a, b);
            either += std::max(a, b);
        }
    // Two blank masks count as equal, which also avoids dividing by zero; a blank one against a
    // drawn one gives 0.
    return either > 0 ? shared / either : 1;
}

double ShapeMask::Overlap(const ShapeMask& other) const { return std::max(Similarity(other, false), Similarity(other, true)); }

ShapeCount ShapeCount::Of(const std::vector<std::pair<std::string, ShapeMask>>& templates) {
    ShapeCount count;
    // firsts[i] is the mask of shapes[i], so the two must grow together. The pointers aim into the
    // caller's templates, which outlive this call.
    std::vector<const ShapeMask*> firsts;
    for (const auto& [name, mask] : templates) {
        bool merged = false;
        // A merged template never becomes a reference itself, so a chain of small changes cannot
        // drift into one shape. The search ends at the first match, even if a later shape is
        // closer.
        for (size_t i = 0; i < firsts.size() && !merged; ++i)
            if (const double overlap = mask.Overlap(*firsts[i]); overlap >= ShapeMask::SameShape) {
                count.merges.push_back({name, count.shapes[i], overlap});
                merged = true;
            }
        if (!merged) {
            count.shapes.push_back(name);
            firsts.push_back(&mask);
        }
    }
    return count;
}

std::string ShapeCount::MergesText() const {
    std::ostringstream text;
    for (const Merge& merge : merges)
        text << (&merge == &merges.front() ? "" : ", ") << merge.name << " = " << merge.sameAs << " ("
             << std::lround(merge.overlap * 100) << " %)";
    return text.str();
}
