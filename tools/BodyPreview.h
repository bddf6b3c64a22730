// The body of Body/Layout.json dressed the way the game dresses it, drawn without the game:
// skin and hair dyed with colour lumps, eyes and hair from compositions, the default
// undershirt and underpants where nothing covers them, the outer wear's pose.
#pragma once

#include "Image.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class BodyPreview {
public:
    using Json = nlohmann::json;

    explicit BodyPreview(std::filesystem::path resources);

    // Undresses the body and dresses it in `outfit` (a Template record).
    void Dress(const Json& outfit);
    // The dressed body on its full canvas, clear around it.
    Image Body() const;
    // The body over the outfit's background, cut to the body with a margin; plain-colour
    // backgrounds are given by path, as the game keeps them in code.
    Image Render(const Json& outfit, const std::map<std::string, Rgba>& plainColours) const;
    // A background as the stage shows it in a view of `width` x `height`: a plain colour, a
    // picture covering the view (paths with 41 or 42) or a tiled pattern.
    Image Background(const Json& background, const std::map<std::string, Rgba>& plainColours, int width, int height) const;

    // Reads a "PATH=#rrggbb" argument into `colours`; throws on anything else.
    static void AddPlainColour(std::map<std::string, Rgba>& colours, const std::string& pair);

    Json ReadJson(const std::string& path) const;
    // A built picture, read once.
    const Image& Picture(const std::string& sprite) const;
    // Where a picture's top-left corner lies with the canvas centre at 0, 0 (y down).
    std::pair<int, int> Corner(const std::string& sprite) const;
    // Forgets the pictures read so far.
    void ForgetPictures() { pictures.clear(); }

private:
    struct Node {
        std::string layer, sprite;
        int order = 0;
        bool drawn = false;  // has a sprite renderer
        Rgba tint;
        std::vector<std::string> children;  // paths, in child order
    };

    static bool IsSet(const Json& outfit, const char* key) { return outfit.contains(key) && !outfit[key].is_null(); }
    static Rgba Colour(const Json& json);
    void AddNode(const Json& json, const std::string& parent);
    Node& Slot(const std::string& path);
    void Dye(const std::string& slot, const Json& lump);
    void Compose(const std::string& slot, const std::string& composition);
    void DressEyes(const Json& eye);
    void DressHair(const Json& hair);
    void DressUnit(const Json& unit);
    void DressPose(const Json& outer);

    std::filesystem::path root;
    Json layout;
    std::map<std::string, int> layerRank;
    std::map<std::string, Node> undressed, nodes;
    mutable std::map<std::string, Image> pictures;
};
