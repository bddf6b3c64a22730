/*
 * Builds a table of body nodes keyed by slash-joined path from the layout JSON, overwrites
 * sprites, tints and layers in it from an outfit, and composites the result into one image. The
 * constructor keeps a pristine copy of the table and Dress starts from that copy, so outfits do
 * not add up. Body and Render only read the table, so Dress has to run first for an outfit to
 * show. The pictures they draw come through a cache that the const methods share.
 */
#include "BodyPreview.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <tuple>

namespace fs = std::filesystem;

BodyPreview::BodyPreview(fs::path resources) : root(std::move(resources)), layout(ReadJson("Body/Layout")) {
    const Json& layers = layout.at("Layers");
    // Ranks must exist before the first AddNode call, which rejects drawn nodes on layers not
    // listed here. A later layer draws over an earlier one.
    for (size_t i = 0; i < layers.size(); ++i) layerRank[layers[i].get<std::string>()] = static_cast<int>(i);
    for (const Json& group : layout.at("Body").value("Children", Json::array())) AddNode(group, "");
    undressed = nodes;
}

void BodyPreview::Dress(const Json& outfit) {
    nodes = undressed;
    if (IsSet(outfit, "Skin")) {
        const Json lump = ReadJson(outfit["Skin"].at("ResPath"));
        Dye("Faces/Skin", lump);
        Dye("Clothes/Outer/Pose", lump);                     // the arms always have the skin's colour
        Slot("Faces/Brow").tint = Colour(lump.at("Shade"));  // the light brows darkened to stand out
    }
    if (IsSet(outfit, "Eye")) DressEyes(outfit["Eye"]);
    for (const char* hair : {"Bang", "Back", "Other"})
        if (IsSet(outfit, hair)) DressHair(outfit[hair]);
    // Order matters when two units share a Category: they write the same slot and the later one
    // wins.
    for (const char* worn : {"Upper", "Lower", "Pants", "Dress", "Outer"})
        if (IsSet(outfit, worn)) DressUnit(outfit[worn]);
    for (const Json& unit : outfit.value("UnitList", Json::array())) DressUnit(unit);
    if (IsSet(outfit, "Outer")) DressPose(outfit["Outer"]);
    // A Dress counts as covering both halves. With only Pants set, Clothes/Upper gets its default
    // and Clothes/Lower is left alone.
    if (!IsSet(outfit, "Upper") && !IsSet(outfit, "Dress")) Slot("Clothes/Upper").sprite = layout.at("InitalUpper");
    if (!IsSet(outfit, "Lower") && !IsSet(outfit, "Pants") && !IsSet(outfit, "Dress"))
        Slot("Clothes/Lower").sprite = layout.at("InitalLower");
}

Image BodyPreview::Body() const {
    const Json& canvasSize = layout.at("Canvas");
    Image body(canvasSize.at("Width"), canvasSize.at("Height"));
    std::vector<const Node*> drawn;
    for (const auto& [path, node] : nodes)
        if (node.drawn && !node.sprite.empty()) drawn.push_back(&node);
    // Equal layer and order keep the map's path order, because the sort is stable. at() throws for
    // a layer missing from the layout's Layers, and that includes the "Arm" layer DressPose
    // assigns.
    std::stable_sort(drawn.begin(), drawn.end(), [&](const Node* a, const Node* b) {
        const int ra = layerRank.at(a->layer), rb = layerRank.at(b->layer);
        return ra != rb ? ra < rb : a->order < b->order;
    });
    for (const Node* node : drawn) {
        const auto [x, y] = Corner(node->sprite);
        body.Draw(Picture(node->sprite), body.Width() / 2 + x, body.Height() / 2 + y, node->tint);
    }
    return body;
}

// Takes only the background from `outfit`; the body is whatever Dress last applied, so callers
// pass the same record to both.
Image BodyPreview::Render(const Json& outfit, const std::map<std::string, Rgba>& plainColours) const {
    const Image body = Body();
    const Rect bounds = body.OpaqueBounds();
    if (bounds.w == 0) throw std::runtime_error("the dressed body draws nothing");
    const int margin = 40;
    const int left = std::max(0, bounds.x - margin), top = std::max(0, bounds.y - margin);
    // The margin stops at the canvas edge: on a canvas 1000 wide, bounds with x 30 and w 500 give
    // left 0 and width 570.
    const Rect box{left, top, std::min(body.Width(), bounds.x + bounds.w + margin) - left,
                   std::min(body.Height(), bounds.y + bounds.h + margin) - top};
    Image picture = IsSet(outfit, "Background") ? Background(outfit["Background"], plainColours, body.Width(), body.Height())
                                                : Image(body.Width(), body.Height(), {255, 255, 255, 255});
    picture.Draw(body, 0, 0);
    return picture.Crop(box);
}

Image BodyPreview::Background(const Json& background, const std::map<std::string, Rgba>& plainColours, int width,
                              int height) const {
    Image view(width, height, {255, 255, 255, 255});
    const std::string path = background.at("ResPath");
    if (const auto plain = plainColours.find(path); plain != plainColours.end()) return Image(width, height, plain->second);
    const Image& picture = Picture(path);
    if (path.find("41") != std::string::npos || path.find("42") != std::string::npos) {
        // The larger ratio fills both directions, and ceil keeps rounding from leaving a bare
        // strip. A 500x200 picture in a 1000x800 view has ratios 2 and 4, so it becomes 2000x800
        // and is drawn at x -500, cutting both sides equally.
        const double scale =
            std::max(static_cast<double>(width) / picture.Width(), static_cast<double>(height) / picture.Height());
        const Image cover = picture.Scaled(static_cast<int>(std::ceil(picture.Width() * scale)),
                                           static_cast<int>(std::ceil(picture.Height() * scale)));
        view.Draw(cover, (width - cover.Width()) / 2, (height - cover.Height()) / 2);
    } else {
        for (int y = 0; y < height; y += picture.Height())
            for (int x = 0; x < width; x += picture.Width()) view.Draw(picture, x, y);
    }
    return view;
}

void BodyPreview::AddPlainColour(std::map<std::string, Rgba>& colours, const std::string& pair) {
    // Splits at the first '=', so a path cannot contain one. A repeated path replaces its earlier
    // colour.
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) throw std::runtime_error("not PATH=#colour: " + pair);
    colours[pair.substr(0, eq)] = ParseColour(pair.substr(eq + 1));
}

BodyPreview::Json BodyPreview::ReadJson(const std::string& path) const {
    std::ifstream file(root / (path + ".json"));
    if (!file) throw std::runtime_error("no resource " + path);
    return Json::parse(file);
}

// The returned reference stays valid while other pictures are added, since map entries do not
// move, but ForgetPictures ends it. A failed load throws before anything is cached.
const Image& BodyPreview::Picture(const std::string& sprite) const {
    auto it = pictures.find(sprite);
    if (it == pictures.end()) it = pictures.emplace(sprite, Image::Load((root / (sprite + ".png")).string())).first;
    return it->second;
}

std::pair<int, int> BodyPreview::Corner(const std::string& sprite) const {
    const Image& picture = Picture(sprite);
    double px = 0.5, py = 0.5;
    const fs::path sidecar = root / (sprite + ".sprite.json");
    if (fs::exists(sidecar)) {
        std::ifstream file(sidecar);
        const Json pivot = Json::parse(file).at("pivot");
        px = pivot.at(0);
        py = pivot.at(1);
    }
    // The pivot is a fraction of the size with y counted from the bottom, hence 1 - py. A 200x100
    // picture with pivot (0.5, 0.25) gets the corner (-100, -75).
    return {static_cast<int>(std::lround(-px * picture.Width())), static_cast<int>(std::lround(-(1 - py) * picture.Height()))};
}

Rgba BodyPreview::Colour(const Json& json) {
    return {json.at("r").get<uint8_t>(), json.at("g").get<uint8_t>(), json.at("b").get<uint8_t>(), json.at("a").get<uint8_t>()};
}

// Adds the node and, by recursion, its subtree. A node without "Layer" is never drawn itself and
// serves as a group whose child paths Compose can fill.
void BodyPreview::AddNode(const Json& json, const std::string& parent) {
    const std::string path =
        parent.empty() ? json.at("Name").get<std::string>() : parent + "/" + json.at("Name").get<std::string>();
    Node node;
    node.drawn = json.contains("Layer");
    node.layer = json.value("Layer", "");
    node.order = json.value("Order", 0);
    node.sprite = json.value("Sprite", "");
    if (json.contains("Tint")) node.tint = Colour(json["Tint"]);
    for (const Json& child : json.value("Children", Json::array())) {
        node.children.push_back(path + "/" + child.at("Name").get<std::string>());
        AddNode(child, path);
    }
    if (node.drawn && !layerRank.count(node.layer)) throw std::runtime_error(path + " is on an unknown layer " + node.layer);
    nodes[path] = node;
}

// Throws instead of inserting, because operator[] would turn a wrong path into a new, undrawn node
// and hide the mistake.
BodyPreview::Node& BodyPreview::Slot(const std::string& path) {
    const auto it = nodes.find(path);
    if (it == nodes.end()) throw std::runtime_error("the body has no slot " + path);
    return it->second;
}

// Sets tints only, on the Base and Subline children, which must both exist; a Line child keeps its
// tint.
void BodyPreview::Dye(const std::string& slot, const Json& lump) {
    Slot(slot + "/Base").tint = Colour(lump.at("Basic"));
    Slot(slot + "/Subline").tint = Colour(lump.at("Line"));
}

// The n-th sprite of a composition goes to the slot's n-th child.
void BodyPreview::Compose(const std::string& slot, const std::string& composition) {
    const Json sprites = ReadJson(composition).at("Sprites");
    const auto& children = Slot(slot).children;
    // Fewer sprites than children is allowed: the remaining children keep the sprites they had.
    if (sprites.size() > children.size()) throw std::runtime_error(composition + " has more layers than " + slot);
    for (size_t i = 0; i < sprites.size(); ++i) Slot(children[i]).sprite = sprites[i];
}

void BodyPreview::DressEyes(const Json& eye) {
    const bool composed = eye.value("ResType", "") == "Composition";
    for (const auto& [side, path, colour] : {std::tuple{"Faces/Eye/LeftEye", "LeftEyePath", "LeftColor"},
                                             std::tuple{"Faces/Eye/RightEye", "RightEyePath", "RightColor"}}) {
        // An eye that is not a composition is one finished picture on the side's own node, so its
        // colour is not read.
        if (!composed) {
            Slot(side).sprite = eye.at(path);
            continue;
        }
        Compose(side, eye.at(path));
        // The colour key must be present but may be null, which leaves the layout's tints in
        // place.
        if (eye.at(colour).is_null()) continue;
        const Json lump = ReadJson(eye.at(colour));
        for (const char* layer : {"Base1", "Base2", "Subline1", "Subline2"})
            Slot(std::string(side) + "/" + layer).tint = Colour(lump.at(layer));
    }
}

// Hair without a chosen colour takes the first colour of its category's palette.
void BodyPreview::DressHair(const Json& hair) {
    const std::string slot = hair.at("Category");
    Compose(slot, hair.at("ResPath"));
    std::string lump = hair.value("Color", Json()).is_string() ? hair["Color"].get<std::string>() : "";
    if (lump.empty()) {
        const std::string id = hair.at("Id");
        const Json items = ReadJson("Data/Items");
        // The first two characters of the Id are digits used as indices: an Id starting "12" reads
        // FirItems[1], then SecItems[2].
        lump = items.at("FirItems").at(id[0] - '0').at("SecItems").at(id[1] - '0').at("ColorLumps").at(0).at("ResPath");
    }
    Dye(slot, ReadJson(lump));
}

void BodyPreview::DressUnit(const Json& unit) {
    Node& slot = Slot(unit.at("Category"));
    // A string Color has two meanings: with ColorType "ColorLump" it names a lump that dyes the
    // ResPath sprite, otherwise it is itself the sprite path and replaces ResPath. A missing or
    // null Color leaves ResPath undyed.
    const bool recoloured = unit.value("Color", Json()).is_string();
    if (recoloured && unit.value("ColorType", "") == "ColorLump") {
        slot.sprite = unit.at("ResPath");
        Dye(unit.at("Category"), ReadJson(unit["Color"]));
    } else {
        slot.sprite = recoloured ? unit["Color"] : unit.at("ResPath");
    }
}

// Outer wear brings its arm pose; a pose made for outer wear lifts the arms over the clothes.
void BodyPreview::DressPose(const Json& outer) {
    const std::string posePath = outer.at("PosePath");
    const Json pose = ReadJson(posePath);
    // Only sprites and possibly the layer change here, so Base and Subline keep the skin tint that
    // Dress gave them earlier.
    for (const char* layer : {"Base", "Line", "Subline"}) {
        Node& node = Slot(std::string("Clothes/Outer/Pose/") + layer);
        node.sprite = pose.at(layer);
        if (posePath.find("Outer") != std::string::npos) node.layer = "Arm";
    }
}
