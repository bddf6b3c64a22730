// A picture's silhouette, for telling the wardrobe's shapes apart.
//
// The mask is the picture's alpha, trimmed to the box of its visible pixels and scaled, keeping
// its proportions, until its longer side fills a Side x Side square, centred in it (area
// averaged, so each cell holds a coverage from 0 to 1). Two masks overlap by the sum of the
// cells' smaller coverages over the sum of their larger ones (intersection over union, with
// soft edges), taking the better of the other mask as it is and mirrored. Two templates are one
// shape when they overlap by SameShape or more: a recolour, a mirror or a resize is no new
// shape. An opaque picture (a background) has no silhouette; its mask is where it is darker
// than its mean brightness, so a recoloured scene keeps its layout.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class Sprite;

class ShapeMask {
public:
    static constexpr int Side = 64;
    static constexpr double SameShape = 0.9;

    // The union of the sprites' alpha, each placed by its pivot (a composition's layers share
    // one canvas centre); a single sprite is the common case.
    static ShapeMask Of(const std::vector<std::shared_ptr<Sprite>>& layers);

    double Overlap(const ShapeMask& other) const;

private:
    double Similarity(const ShapeMask& other, bool mirrored) const;

    std::array<float, Side * Side> coverage{};
};

// Templates of one category merged into shapes: each template joins the first earlier shape
// it overlaps by SameShape or more, else it starts a shape of its own.
struct ShapeCount {
    struct Merge {
        std::string name, sameAs;
        double overlap;
    };
    std::vector<std::string> shapes;  // the first template of each shape
    std::vector<Merge> merges;        // every template that counted as an earlier one

    // Templates as (name, mask) pairs, in catalogue order.
    static ShapeCount Of(const std::vector<std::pair<std::string, ShapeMask>>& templates);
    // "a = b (93 %), ..." for a failure message.
    std::string MergesText() const;
};
