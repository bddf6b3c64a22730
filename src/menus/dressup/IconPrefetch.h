// Decodes ahead the item icons of the categories the player may open next, so the frame that
// first shows a category finds its icons ready: while the menus are out, those of the open
// first-level tab, the open category's own and then its neighbours', nearest first. It works
// only in idle frames, a few icons each: it waits until a newly opened category stands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/SpritePrefetch.h"

class UIController;

class IconPrefetch : public Component {
public:
    // About 1 ms of decoding a frame (five 160 x 160 icons) on the machine the README's
    // figures come from.
    static constexpr std::size_t PixelsPerFrame = 1 << 17;
    // About 8 MB of icons (some 80), three categories or so.
    static constexpr std::size_t PixelsHeld = 1 << 21;
    // The frames a newly opened category takes to stand (the tap, the fill, its first draw), in
    // which nothing is fetched; the wish is made in the frame after them, the fetching after that.
    static constexpr int SettleFrames = 3;

    // The icon paths wanted while that category is open, most wanted first.
    static std::vector<std::string> IconsNear(int firIndex, int secIndex);

    const SpritePrefetch& fetched() const { return prefetch; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    SpritePrefetch prefetch{PixelsPerFrame, PixelsHeld};
    std::string openCategory;  // the one the wish was made for
    int stood = 0;             // frames the open category has stood, up to SettleFrames
    bool wished = false;
};
