// Turns rasterised canvas pictures into game sprites and menu pictures.
//
//   sprite trim IN.png OUT.png OUT.sprite.json
//       Cuts the transparent border off a picture drawn on a shared canvas and writes the
//       pivot that puts the canvas centre back on the object's origin.
//   sprite hd RSVG OUT OUT.sprite.json CANVAS.png SPRITE.png SPRITE.sprite.json (SVG CSS HOW)...
//       The sprite SPRITE (trimmed from CANVAS) drawn again at twice its size: each layer's SVG
//       with its stylesheet, only the part of the canvas the sprite covers, stacked as HOW says
//       ("-", "=#colour" or "=cut", as for stack), trimmed, at 200 pixels a unit, and cut into
//       strips of StripRows rows, OUT/0.png from the top, so that a picture drawn in bands
//       needs only the strips of the band at hand.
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

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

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

constexpr int StripRows = 256;

// Cuts `picture`, which lies at `at` on a canvas of `canvasWidth` x `canvasHeight`, to what it
// shows, with the pivot of the canvas centre; with `strips`, `out` is the folder of its strips.
void TrimOnCanvas(const Image& picture, Rect at, int canvasWidth, int canvasHeight, const std::string& out,
                  const std::string& sidecar, int pixelsPerUnit, bool strips = false) {
    Rect box = picture.OpaqueBounds();
    double px = 0.5, py = 0.5;
    if (box.w == 0) {
        box = {0, 0, 1, 1};  // an empty layer still loads, and draws nothing
    } else {
        px = (canvasWidth / 2.0 - at.x - box.x) / box.w;
        py = (at.y + box.y + box.h - canvasHeight / 2.0) / box.h;
    }
    const auto folder = std::filesystem::path(sidecar).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    if (strips) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        for (int top = 0, k = 0; top < box.h; top += StripRows, ++k)
            picture.Crop({box.x, box.y + top, box.w, std::min(StripRows, box.h - top)})
                .Save(out + "/" + std::to_string(k) + ".png");
    } else {
        picture.Crop(box).Save(out);
    }
    std::ofstream file(sidecar);
    file << "{\"pivot\":[" << px << "," << py << "],\"pixelsPerUnit\":" << pixelsPerUnit;
    if (strips) file << ",\"size\":[" << box.w << "," << box.h << "],\"stripRows\":" << StripRows;
    file << "}\n";
    if (!file) throw std::runtime_error("cannot write " + sidecar);
}

void Trim(const std::string& in, const std::string& out, const std::string& sidecar) {
    const Image canvas = Image::Load(in);
    TrimOnCanvas(canvas, {0, 0, canvas.Width(), canvas.Height()}, canvas.Width(), canvas.Height(), out, sidecar, 100);
}

// A PNG's size from its header, without decoding it.
Rect PngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header + 12, "IHDR", 4) != 0)
        throw std::runtime_error(path + " is no PNG");
    const auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {0, 0, word(16), word(20)};
}

// The pivot a trim wrote.
std::pair<double, double> ReadPivot(const std::string& sidecar) {
    std::ifstream file(sidecar);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    double px = 0, py = 0;
    if (std::sscanf(text.c_str(), "{\"pivot\":[%lf,%lf]", &px, &py) != 2) throw std::runtime_error(sidecar + " holds no pivot");
    return {px, py};
}

void Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start " + command[0]);
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " failed on " + command[command.size() - 3]);
}

// Drawing only the sprite's part of a canvas twice as large costs a fraction of drawing the whole.
void Hd(const std::vector<std::string>& args) {
    if (args.size() < 9 || (args.size() - 6) % 3 != 0)
        throw std::runtime_error("hd needs RSVG OUT SIDECAR CANVAS SPRITE SPRITE_SIDECAR (SVG CSS HOW)...");
    const std::string &rsvg = args[0], &out = args[1], &sidecar = args[2];
    const Rect canvas = PngSize(args[3]), sprite = PngSize(args[4]);
    const auto [px, py] = ReadPivot(args[5]);
    // The sprite's box on the canvas, at 2x, with a margin for the edges' softening.
    constexpr int Margin = 2;
    const int left = static_cast<int>(std::lround(canvas.w / 2.0 - px * sprite.w));
    const int top = static_cast<int>(std::lround(py * sprite.h + canvas.h / 2.0 - sprite.h));
    const int x0 = std::max(0, 2 * left - Margin), y0 = std::max(0, 2 * top - Margin);
    const int x1 = std::min(2 * canvas.w, 2 * (left + sprite.w) + Margin),
              y1 = std::min(2 * canvas.h, 2 * (top + sprite.h) + Margin);
    const Rect at{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    std::filesystem::create_directories(std::filesystem::path(sidecar).parent_path());
    std::vector<std::string> layers;
    for (std::size_t k = 6; k < args.size(); k += 3) {
        const std::string drawn = sidecar + ".layer" + std::to_string(layers.size()) + ".png";
        Run({rsvg, "-z", "2", "--left=" + std::to_string(-at.x), "--top=" + std::to_string(-at.y),
             "--page-width=" + std::to_string(at.w), "--page-height=" + std::to_string(at.h), "-s", args[k + 1], args[k], "-o",
             drawn});
        layers.push_back(args[k + 2] == "-" ? drawn : drawn + args[k + 2]);
    }
    const Image stack = Stack(layers);
    for (const std::string& layer : layers) std::filesystem::remove(layer.substr(0, layer.find('=')));
    TrimOnCanvas(stack, at, 2 * canvas.w, 2 * canvas.h, out, sidecar, 200, true);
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
        } else if (!args.empty() && args[0] == "hd") {
            Hd({args.begin() + 1, args.end()});
        } else if (args.size() >= 3 && args[0] == "stack") {
            Stack({args.begin() + 2, args.end()}).Save(args[1]);
        } else if (!args.empty() && args[0] == "icon") {
            Icon({args.begin() + 1, args.end()});
        } else {
            std::cerr << "usage: sprite trim IN OUT SIDECAR | sprite hd RSVG OUT SIDECAR CANVAS SPRITE SIDECAR (SVG CSS HOW)... "
                         "| sprite stack OUT LAYER[=#colour|=cut]... | sprite icon OUT SIZE "
                         "[--plate P] [--one-of-pair] LAYER[=#colour]...\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "sprite: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
