// Draws every prop icon of the catalogue, labelled with its id, one sheet per first-level tab.
// Usage: contact_sheet <resources dir> <font file> <output dir>
#include "Image.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 8, Cell = 180, IconSize = 160, LabelHeight = 34, Gap = 12;
constexpr Rgba Paper{255, 247, 250, 255};

struct Entry {
    std::string id, icon;
};

// Renders text into a picture in the label colour.
Image Label(TTF_Font* font, const std::string& text) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{90, 59, 75, 255});
    if (!rendered) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            image.At(x, y) = {p[0], p[1], p[2], p[3]};
        }
    SDL_FreeSurface(rgba);
    return image;
}

void Sheet(const std::vector<Entry>& entries, const std::filesystem::path& resources, TTF_Font* font, const std::string& out) {
    const int rows = (static_cast<int>(entries.size()) + Columns - 1) / Columns;
    Image sheet(Columns * (Cell + Gap) + Gap, rows * (Cell + LabelHeight + Gap) + Gap, Paper);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int x = Gap + static_cast<int>(i % Columns) * (Cell + Gap);
        const int y = Gap + static_cast<int>(i / Columns) * (Cell + LabelHeight + Gap);
        sheet.Draw(Image(Cell, Cell + LabelHeight, {255, 255, 255, 255}), x, y);
        const auto icon = resources / (entries[i].icon + ".png");
        if (std::filesystem::exists(icon)) {
            sheet.Draw(Image::Load(icon.string()), x + (Cell - IconSize) / 2, y + (Cell - IconSize) / 2);
        } else {
            sheet.Draw(Label(font, "missing"), x + 40, y + 70);
        }
        const Image label = Label(font, entries[i].id);
        sheet.Draw(label, x + (Cell - label.Width()) / 2, y + Cell);
    }
    sheet.Save(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: contact_sheet <resources dir> <font file> <output dir>\n";
        return 2;
    }
    try {
        const std::filesystem::path resources = argv[1];
        std::ifstream in(resources / "Data/Props.json");
        const auto props = nlohmann::ordered_json::parse(in);
        std::map<char, std::vector<Entry>> tabs;
        for (const auto& [list, models] : props.items())
            for (const auto& model : models)
                tabs[model.at("Id").get<std::string>()[0]].push_back({model.at("Id"), model.at("IconPath")});
        if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
        TTF_Font* font = TTF_OpenFont(argv[2], 22);
        if (!font) throw std::runtime_error(std::string("cannot open font ") + argv[2]);
        std::filesystem::create_directories(argv[3]);
        for (const auto& [tab, entries] : tabs)
            Sheet(entries, resources, font, (std::filesystem::path(argv[3]) / ("tab" + std::string(1, tab) + ".png")).string());
        TTF_CloseFont(font);
        TTF_Quit();
    } catch (const std::exception& e) {
        std::cerr << "contact_sheet: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
