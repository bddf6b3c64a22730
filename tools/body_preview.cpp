// Draws the body in the initial outfit, so that the doll can be reviewed without the game.
// Usage: body_preview <resources dir> <out.png> [--outfit <outfit.json>] [--body] [<background path>=#rrggbb ...]
// The body is dressed from Data/InitialTemplate.json, or any saved outfit given with --outfit,
// the way the game dresses it (BodyPreview.h). Plain-colour backgrounds are given as
// arguments, as the game keeps them in code. --body draws the doll alone, clear around her and cut
// to her (the guide's pictures).
#include "BodyPreview.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: body_preview RESOURCES OUT.png [--outfit OUTFIT.json] [--body] [BACKGROUND=#rrggbb ...]\n";
        return 2;
    }
    try {
        std::map<std::string, Rgba> plainColours;
        std::filesystem::path outfitPath = std::filesystem::path(argv[1]) / "Data/InitialTemplate.json";
        bool bodyOnly = false;
        for (int i = 3; i < argc; ++i) {
            const std::string pair = argv[i];
            if (pair == "--outfit" && i + 1 < argc) {
                outfitPath = argv[++i];
                continue;
            }
            if (pair == "--body") {
                bodyOnly = true;
                continue;
            }
            BodyPreview::AddPlainColour(plainColours, pair);
        }
        BodyPreview preview(argv[1]);
        std::ifstream file(outfitPath);
        if (!file) throw std::runtime_error("cannot read " + outfitPath.string());
        const auto outfit = BodyPreview::Json::parse(file);
        preview.Dress(outfit);
        if (bodyOnly) {
            const Image body = preview.Body();
            body.Crop(body.OpaqueBounds()).Save(argv[2]);
        } else {
            preview.Render(outfit, plainColours).Save(argv[2]);
        }
    } catch (const std::exception& e) {
        std::cerr << "body_preview: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
