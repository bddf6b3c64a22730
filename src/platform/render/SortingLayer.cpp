/*
 * Keeps the layer names in RenderState, back to front, and turns a name into its place there.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>

#include "platform/render/RenderState.h"

namespace {
std::vector<std::string>& Layers() { return RenderState::Get().sortingLayers; }
}

void SortingLayer::Define(std::vector<std::string> backToFront) { Layers() = std::move(backToFront); }

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

int SortingLayer::IndexOf(std::string_view name) {
    const auto& layers = Layers();
    const auto at = std::find(layers.begin(), layers.end(), name);
    // An unknown name counts as the backmost layer: in the default list "Arm" gives 3, a missing
    // name 0.
    return at == layers.end() ? 0 : static_cast<int>(at - layers.begin());
}
