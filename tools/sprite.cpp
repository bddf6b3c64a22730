// Turns rasterised canvas pictures into game sprites and menu pictures.
//
//   sprite trim IN.png OUT.png OUT.sprite.json
//       Cuts the transparent border off a picture drawn on a shared canvas and writes the
//       pivot that puts the canvas centre back on the object's origin.
//   sprite icon OUT.png SIZE [--plate PLATE.png] [--one-of-pair] LAYER.png[=#rrggbb[aa]] ...
//       Composites the layers (each multiplied by its tint), crops them to what they show and
//       fits that into a SIZE x SIZE square, optionally centred on a plate picture. With
//       --one-of-pair a picture of two pieces apart (a clear gap through its middle) shows
//       its left piece.
//   sprite stack OUT.png LAYER.png[=#rrggbb[aa]|=cut] ...
//       Composites tinted layers of one canvas into one canvas picture; a "cut" layer erases
//       the layers before it where it is opaque.
#include "Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void Trim(const std::string& in, const std::string& out, const std::string& sidecar) {
    const Image canvas = Image::Load(in);
    Rect box = canvas.OpaqueBounds();
    double px = 0.5, py = 0.5;
    if (box.w == 0) {
        box = {0, 0, 1, 1};  // an empty layer still loads, and draws nothing
    } else {
        px = (canvas.Width() / 2.0 - box.x) / box.w;
        py = (box.y + box.h - canvas.Height() / 2.0) / box.h;
    }
    canvas.Crop(box).Save(out);
    const auto folder = std::filesystem::path(sidecar).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::ofstream file(sidecar);
    file << "{\"pivot\":[" << px << "," << py << "],\"pixelsPerUnit\":100}\n";
    if (!file) throw std::runtime_error("cannot write " + sidecar);
}

// Layers given as PATH, PATH=#colour or PATH=cut, all on one canvas, drawn in order.
Image Stack(const std::vector<std::string>& layers) {
    Image stack;
    for (const std::string& layerArg : layers) {
        const size_t eq = layerArg.find('=');
        const std::string how = eq == std::string::npos ? "" : layerArg.substr(eq + 1);
        const Image layer = Image::Load(layerArg.substr(0, eq));
        if (stack.Width() == 0) stack = Image(layer.Width(), layer.Height());
        if (layer.Width() != stack.Width() || layer.Height() != stack.Height())
            throw std::runtime_error(layerArg + " is not on the same canvas as the layers before it");
        if (how == "cut") stack.Erase(layer);
        else stack.Draw(layer, 0, 0, how.empty() ? Rgba{} : ParseColour(how));
    }
    if (stack.Width() == 0) throw std::runtime_error("no layers");
    return stack;
}

// The left piece of a pair: the part left of a clear column band through the middle of `box`;
// `box` itself when its middle column shows anything.
Rect LeftPiece(const Image& picture, const Rect& box) {
    const auto clear = [&](int x) {
        for (int y = box.y; y < box.y + box.h; ++y)
            if (picture.At(x, y).a != 0) return false;
        return true;
    };
    int gap = box.x + box.w / 2;
    if (!clear(gap)) return box;
    while (clear(gap - 1)) --gap;
    Rect piece = picture.Crop({box.x, box.y, gap - box.x, box.h}).OpaqueBounds();
    piece.x += box.x;
    piece.y += box.y;
    return piece;
}

void Icon(const std::vector<std::string>& args) {
    if (args.size() < 3) throw std::runtime_error("icon needs OUT SIZE LAYER...");
    const std::string out = args[0];
    const int size = std::stoi(args[1]);
    std::string plate;
    bool oneOfPair = false;
    std::vector<std::string> layers;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--plate" && i + 1 < args.size()) plate = args[++i];
        else if (args[i] == "--one-of-pair") oneOfPair = true;
        else layers.push_back(args[i]);
    }
    const Image stack = Stack(layers);
    Image icon(size, size);
    int room = size * 9 / 10;
    if (!plate.empty()) {
        icon.Draw(Image::Load(plate).Scaled(size, size), 0, 0);
        room = size * 7 / 10;
    }
    Rect box = stack.OpaqueBounds();
    if (box.w > 0 && oneOfPair) box = LeftPiece(stack, box);
    if (box.w > 0) {
        // Small props grow at most threefold so that they stay crisp.
        const double scale = std::min({static_cast<double>(room) / box.w, static_cast<double>(room) / box.h, 3.0});
        const int w = std::max(1, static_cast<int>(std::lround(box.w * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(box.h * scale)));
        icon.Draw(stack.Crop(box).Scaled(w, h), (size - w) / 2, (size - h) / 2);
    }
    icon.Save(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 4 && args[0] == "trim") {
            Trim(args[1], args[2], args[3]);
        } else if (args.size() >= 3 && args[0] == "stack") {
            Stack({args.begin() + 2, args.end()}).Save(args[1]);
        } else if (!args.empty() && args[0] == "icon") {
            Icon({args.begin() + 1, args.end()});
        } else {
            std::cerr << "usage: sprite trim IN OUT SIDECAR | sprite stack OUT LAYER[=#colour|=cut]... | sprite icon OUT SIZE "
                         "[--plate P] [--one-of-pair] LAYER[=#colour]...\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "sprite: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
