// Review sheets of the wardrobe, one per menu category: every prop beside its icon, worn by
// the doll at every skin tone (small pieces close up); a decoration stands beside the
// doll at the stage's scale, a background behind it as the stage frames it, a skin is the doll.
// Usage: contact_sheet <resources dir> <font file> <output dir> [<background path>=#rrggbb ...]
// A prop that cannot be drawn shows "cannot draw" in its cells; the tool then names it and fails.
#include "BodyPreview.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = BodyPreview::Json;

constexpr int IconCell = 180, LabelHeight = 34, Gap = 12, TitleHeight = 56, SheetWidth = 1600;
constexpr Rgba Paper{255, 247, 250, 255}, Card{255, 255, 255, 255};

// A part of the body canvas and the scale it is shown at.
struct View {
    Rect canvas;
    double scale;
};
constexpr View Head{{200, 40, 400, 440}, 0.5};
constexpr View Bust{{200, 280, 400, 440}, 0.5};
constexpr View Legs{{240, 760, 320, 500}, 0.45};
constexpr View Whole{{80, 40, 640, 1220}, 0.25};

// The part of the doll a category's props are judged on: small pieces close up.
const View& ViewOf(const std::string& slot) {
    if (slot.starts_with("Faces/") || slot == "Hair/Bangs" || slot == "Ornaments/Ear" || slot == "Ornaments/Head") return Head;
    if (slot == "Ornaments/Neck") return Bust;
    if (slot == "Clothes/Socks" || slot == "Clothes/Shoes") return Legs;
    return Whole;
}

// The stage as the main scene frames it: the body's scale, the camera's height in world units
// and how far above the view's centre the body stands.
constexpr double StageBodyScale = 0.78, StageViewUnits = 12.8, StageBodyRise = 0.2;
constexpr int SceneWidth = 180, SceneHeight = 320;

class Labeller {
public:
    Labeller(const std::string& fontFile, int size) : font(TTF_OpenFont(fontFile.c_str(), size)) {
        if (!font) throw std::runtime_error("cannot open font " + fontFile);
    }
    ~Labeller() { TTF_CloseFont(font); }
    Labeller(const Labeller&) = delete;
    Labeller& operator=(const Labeller&) = delete;

    Image operator()(const std::string& text) const {
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{90, 59, 75, 255});
        if (!rendered) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) throw std::runtime_error("cannot convert text");
        Image image(rgba->w, rgba->h);
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                image.At(x, y) = {p[0], p[1], p[2], p[3]};
            }
        SDL_FreeSurface(rgba);
        return image;
    }

private:
    TTF_Font* font;
};

Image Shrunk(const Image& picture, double scale) {
    return picture.Scaled(std::max(1, static_cast<int>(std::lround(picture.Width() * scale))),
                          std::max(1, static_cast<int>(std::lround(picture.Height() * scale))));
}

// `outfit` with `model` of the list `list` worn, by the rules the game's models follow.
Json Wear(Json outfit, const std::string& list, const Json& model) {
    static const std::map<std::string, std::string> keys{
        {"SkinList", "Skin"},   {"EyeList", "Eye"},     {"BangsList", "Bang"},           {"BackList", "Back"},
        {"OtherList", "Other"}, {"UpperList", "Upper"}, {"LowerList", "Lower"},          {"PantsList", "Pants"},
        {"DressList", "Dress"}, {"OuterList", "Outer"}, {"BackgroundList", "Background"}};
    static const std::map<std::string, std::vector<std::string>> cleared{{"UpperList", {"Dress"}},
                                                                         {"LowerList", {"Dress", "Pants"}},
                                                                         {"PantsList", {"Dress", "Lower"}},
                                                                         {"DressList", {"Upper", "Lower", "Pants"}}};
    if (const auto key = keys.find(list); key != keys.end()) {
        outfit[key->second] = model;
        if (const auto off = cleared.find(list); off != cleared.end())
            for (const std::string& worn : off->second) outfit[worn] = nullptr;
        return outfit;
    }
    Json units = Json::array();
    for (const Json& unit : outfit.value("UnitList", Json::array()))
        if (unit.at("Category") != model.at("Category")) units.push_back(unit);
    units.push_back(model);
    outfit["UnitList"] = units;
    return outfit;
}

class Sheets {
public:
    Sheets(const fs::path& resources, const std::string& fontFile, std::map<std::string, Rgba> plainColours)
        : preview(resources),
          label(fontFile, 22),
          title(fontFile, 30),
          plainColours(std::move(plainColours)),
          initial(preview.ReadJson("Data/InitialTemplate")),
          props(preview.ReadJson("Data/Props")) {
        for (const Json& skin : props.at("SkinList")) inEachSkin.push_back(Wear(initial, "SkinList", skin));
    }

    // Writes one sheet per category into `folder`; the ids of props that could not be drawn.
    std::vector<std::string> Write(const fs::path& folder) {
        fs::create_directories(folder);
        std::vector<std::string> failed;
        for (const auto& [list, models] : props.items()) {
            if (models.empty()) continue;
            const std::string slot = models.front().at("Category");
            const std::string code = models.front().at("Id").get<std::string>().substr(0, 2);
            std::vector<Image> strips;
            for (const Json& model : models) strips.push_back(Strip(list, code, model, failed));
            Layout(code + " " + slot, strips).Save((folder / (code + "-" + slot.substr(slot.rfind('/') + 1) + ".png")).string());
            preview.ForgetPictures();
        }
        return failed;
    }

private:
    // The prop's icon and id, then what it looks like in the game.
    Image Strip(const std::string& list, const std::string& code, const Json& model, std::vector<std::string>& failed) {
        std::vector<Image> cells;
        try {
            cells = Cells(list, code, model);
        } catch (const std::exception& e) {
            std::cerr << "contact_sheet: " << model.at("Id").get<std::string>() << ": " << e.what() << "\n";
            failed.push_back(model.at("Id"));
            cells = {Caption(
                Image(static_cast<int>(Whole.canvas.w * Whole.scale), static_cast<int>(Whole.canvas.h * Whole.scale), Card),
                "cannot draw")};
        }
        int width = IconCell, height = IconCell + LabelHeight;
        for (const Image& cell : cells) {
            width += Gap / 2 + cell.Width();
            height = std::max(height, cell.Height());
        }
        Image strip(width, height, Paper);
        Image icon(IconCell, IconCell, Card);
        try {
            const Image& picture = preview.Picture(model.at("IconPath"));
            icon.Draw(picture, (IconCell - picture.Width()) / 2, (IconCell - picture.Height()) / 2);
        } catch (const std::exception&) {
            icon = Caption(icon, "no icon");
        }
        strip.Draw(icon, 0, 0);
        const Image id = label(model.at("Id"));
        strip.Draw(id, (IconCell - id.Width()) / 2, IconCell + 2);
        int x = IconCell + Gap / 2;
        for (const Image& cell : cells) {
            strip.Draw(cell, x, 0);
            x += cell.Width() + Gap / 2;
        }
        return strip;
    }

    std::vector<Image> Cells(const std::string& list, const std::string& code, const Json& model) {
        if (code == "00") return {Doll(Wear(initial, list, model), Whole)};
        if (code == "45") return {Scene(Wear(initial, list, model))};
        if (code[0] == '4') return {BesideTheDoll(model)};
        const View& view = ViewOf(model.at("Category"));
        std::vector<Image> cells;
        for (const Json& outfit : inEachSkin) cells.push_back(Doll(Wear(outfit, list, model), view));
        return cells;
    }

    Image Doll(const Json& outfit, const View& view) {
        preview.Dress(outfit);
        const Image body = Shrunk(preview.Body().Crop(view.canvas), view.scale);
        Image cell(body.Width(), body.Height(), Card);
        cell.Draw(body, 0, 0);
        return cell;
    }

    // The decoration beside the doll in the initial outfit, both at the stage's scale.
    Image BesideTheDoll(const Json& decoration) {
        preview.Dress(initial);
        const Image body = Shrunk(preview.Body().Crop(Whole.canvas), Whole.scale * StageBodyScale);
        const Image item = Shrunk(preview.Picture(decoration.at("ResPath")), Whole.scale);
        Image cell(body.Width() + item.Width() + Gap, static_cast<int>(Whole.canvas.h * Whole.scale), Card);
        cell.Draw(body, 0, cell.Height() - body.Height());
        cell.Draw(item, body.Width() + Gap / 2, cell.Height() - body.Height() / 2 - item.Height() / 2);
        return cell;
    }

    // The initial doll in front of the background, framed as the stage frames it.
    Image Scene(const Json& outfit) {
        preview.Dress(outfit);
        Image cell = preview.Background(outfit.at("Background"), plainColours, SceneWidth, SceneHeight);
        const double unit = SceneHeight / StageViewUnits;  // pixels per world unit
        const Image body = Shrunk(preview.Body(), unit / 100 * StageBodyScale);
        cell.Draw(body, (SceneWidth - body.Width()) / 2,
                  static_cast<int>(std::lround(SceneHeight / 2.0 - StageBodyRise * unit - body.Height() / 2.0)));
        return cell;
    }

    Image Caption(Image cell, const std::string& text) const {
        const Image words = label(text);
        cell.Draw(words, (cell.Width() - words.Width()) / 2, (cell.Height() - words.Height()) / 2);
        return cell;
    }

    // The strips in rows under the sheet's title.
    Image Layout(const std::string& heading, const std::vector<Image>& strips) const {
        int stripWidth = 0, stripHeight = 0;
        for (const Image& strip : strips) {
            stripWidth = std::max(stripWidth, strip.Width());
            stripHeight = std::max(stripHeight, strip.Height());
        }
        const int columns = std::max(1, (SheetWidth - Gap) / (stripWidth + Gap));
        const int rows = (static_cast<int>(strips.size()) + columns - 1) / columns;
        Image sheet(Gap + columns * (stripWidth + Gap), TitleHeight + rows * (stripHeight + Gap) + Gap, Paper);
        sheet.Draw(title(heading + " (" + std::to_string(strips.size()) + " props)"), Gap, Gap);
        for (size_t i = 0; i < strips.size(); ++i)
            sheet.Draw(strips[i], Gap + static_cast<int>(i % columns) * (stripWidth + Gap),
                       TitleHeight + static_cast<int>(i / columns) * (stripHeight + Gap));
        return sheet;
    }

    BodyPreview preview;
    Labeller label, title;
    std::map<std::string, Rgba> plainColours;
    Json initial, props;
    std::vector<Json> inEachSkin;  // the initial outfit in each skin tone
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: contact_sheet <resources dir> <font file> <output dir> [BACKGROUND=#rrggbb ...]\n";
        return 2;
    }
    try {
        std::map<std::string, Rgba> plainColours;
        for (int i = 4; i < argc; ++i) BodyPreview::AddPlainColour(plainColours, argv[i]);
        if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
        std::vector<std::string> failed;
        {
            Sheets sheets(argv[1], argv[2], std::move(plainColours));
            failed = sheets.Write(argv[3]);
        }
        TTF_Quit();
        if (!failed.empty()) {
            std::cerr << "contact_sheet: " << failed.size() << " props could not be drawn\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "contact_sheet: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
