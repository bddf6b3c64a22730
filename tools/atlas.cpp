// Packs sprites of the built resource tree into one sheet with a SpriteAtlas index.
//
//   atlas ROOT INDEX [--max SIZE] SPRITE...
//       SPRITE is a resource path under ROOT ("Icons/Clothes/Upper/tee_pink"): its PNG plus the
//       optional pivot sidecar SPRITE.sprite.json. Writes the index INDEX and the sheet beside
//       it, named after the index with ".png" (INDEX "StreamingAssets/Icons" -> "Icons.png").
//       The sheet is at most SIZE x SIZE (default 4096); a set that would not fit is scaled
//       down as a whole and its pixelsPerUnit scaled with it, so world sizes stay the same.
//       Sprites are named by file name; a later sprite whose name is already taken is left
//       out, since the atlas could not tell the two apart.
#include "Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Padding = 2;  // keeps filtering from bleeding a neighbour into a sprite's edge
constexpr double DefaultPixelsPerUnit = 100;

struct Input {
    std::string name;
    Image picture;
    std::array<double, 2> pivot{0.5, 0.5};
    Rect place;  // in the sheet, after scaling
};

Input ReadSprite(const std::filesystem::path& root, const std::string& path, double& pixelsPerUnit) {
    Input input{std::filesystem::path(path).filename().string(), Image::Load((root / (path + ".png")).string()), {0.5, 0.5}, {}};
    double own = DefaultPixelsPerUnit;
    const auto sidecar = root / (path + ".sprite.json");
    if (std::filesystem::exists(sidecar)) {
        std::ifstream file(sidecar);
        const auto json = nlohmann::json::parse(file);
        input.pivot = json.value("pivot", input.pivot);
        own = json.value("pixelsPerUnit", DefaultPixelsPerUnit);
    }
    if (pixelsPerUnit == 0) pixelsPerUnit = own;
    else if (own != pixelsPerUnit)
        throw std::runtime_error(path + " has " + std::to_string(own) + " pixels per unit, the sprites before it " +
                                 std::to_string(pixelsPerUnit) + "; one sheet has one scale");
    return input;
}

// Shelf packing, tallest first: returns the sheet height for `width`, or 0 when a sprite is wider.
int PackShelves(std::vector<Input*>& order, int width) {
    int x = 0, y = 0, shelf = 0;
    for (Input* input : order) {
        Rect& place = input->place;
        if (place.w > width) return 0;
        if (x + place.w > width) {
            y += shelf + Padding;
            x = 0;
            shelf = 0;
        }
        place.x = x;
        place.y = y;
        x += place.w + Padding;
        shelf = std::max(shelf, place.h);
    }
    return y + shelf;
}

// Scales the set to `scale` and packs it into the narrowest power-of-two width no narrower than
// the sheet is tall; false when it does not fit within `maxSize`.
bool Pack(std::vector<Input>& inputs, double scale, int maxSize, int& width, int& height) {
    std::vector<Input*> order;
    for (Input& input : inputs) {
        input.place.w = std::max(1, static_cast<int>(std::lround(input.picture.Width() * scale)));
        input.place.h = std::max(1, static_cast<int>(std::lround(input.picture.Height() * scale)));
        order.push_back(&input);
    }
    std::stable_sort(order.begin(), order.end(), [](const Input* a, const Input* b) { return a->place.h > b->place.h; });
    for (width = std::min(64, maxSize);; width = std::min(width * 2, maxSize)) {
        height = PackShelves(order, width);
        if (width == maxSize) return height > 0 && height <= maxSize;
        if (height > 0 && height <= width) return true;
    }
}

void WriteAtlas(const std::filesystem::path& root, const std::filesystem::path& index, int maxSize,
                const std::vector<std::string>& paths) {
    double pixelsPerUnit = 0;
    std::vector<Input> inputs;
    std::map<std::string, std::string> taken;
    for (const std::string& path : paths) {
        Input input = ReadSprite(root, path, pixelsPerUnit);
        const auto [at, fresh] = taken.emplace(input.name, path);
        if (!fresh) {
            std::cout << "atlas " << index.filename().string() << ": leaving out " << path << ", its name is taken by "
                      << at->second << "\n";
            continue;
        }
        inputs.push_back(std::move(input));
    }
    if (inputs.empty()) throw std::runtime_error("no sprites to pack");

    double area = 0;
    for (const Input& input : inputs)
        area += static_cast<double>(input.picture.Width() + Padding) * (input.picture.Height() + Padding);
    double scale = std::min(1.0, maxSize / std::sqrt(area));
    int width = 0, height = 0;
    while (!Pack(inputs, scale, maxSize, width, height)) scale *= 0.97;

    Image sheet(width, height);
    for (const Input& input : inputs) {
        const Image placed = scale < 1 ? input.picture.Scaled(input.place.w, input.place.h) : input.picture;
        for (int y = 0; y < placed.Height(); ++y)
            for (int x = 0; x < placed.Width(); ++x) sheet.At(input.place.x + x, input.place.y + y) = placed.At(x, y);
    }
    const auto sheetFile = index.parent_path() / (index.stem().string() + ".png");
    std::filesystem::create_directories(index.parent_path());
    sheet.Save(sheetFile.string());

    std::sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
    nlohmann::json sprites = nlohmann::json::array();
    for (const Input& input : inputs)
        sprites.push_back({{"name", input.name},
                           {"rect", {input.place.x, input.place.y, input.place.w, input.place.h}},
                           {"pivot", input.pivot}});
    const nlohmann::json json = {
        {"sheet", sheetFile.filename().string()}, {"pixelsPerUnit", pixelsPerUnit * scale}, {"sprites", sprites}};
    std::ofstream out(index);
    out << json.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + index.string());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() < 3) throw std::runtime_error("usage: atlas ROOT INDEX [--max SIZE] SPRITE...");
        int maxSize = 4096;
        auto first = args.begin() + 2;
        if (*first == "--max") {
            if (first + 1 == args.end()) throw std::runtime_error("--max needs a size");
            maxSize = std::stoi(*(first + 1));
            if (maxSize < 64 || maxSize > 4096) throw std::runtime_error("--max must lie in 64..4096");
            first += 2;
        }
        WriteAtlas(args[0], args[1], maxSize, std::vector<std::string>(first, args.end()));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "atlas: " << e.what() << "\n";
        return 1;
    }
}
