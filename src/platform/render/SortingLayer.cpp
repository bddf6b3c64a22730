#include "platform/render/SortingLayer.h"

#include <algorithm>

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = {"Background", "Default", "Skin", "Arm", "Foreground"};
    return layers;
}
}

void SortingLayer::Define(std::vector<std::string> backToFront) { Layers() = std::move(backToFront); }

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

int SortingLayer::IndexOf(std::string_view name) {
    const auto& layers = Layers();
    const auto at = std::find(layers.begin(), layers.end(), name);
    return at == layers.end() ? 0 : static_cast<int>(at - layers.begin());
}
