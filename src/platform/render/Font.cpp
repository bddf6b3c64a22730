/*
 * Finds a font file on disk, then keeps one open face that is resized on demand. The path, face
 * and current size sit in the shared render state, and a path that is not empty marks the font as
 * open. The face itself is loaded only when a size is first asked for.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/render/RenderState.h"

namespace fs = std::filesystem;

namespace {
FontState& State() { return RenderState::Get().font; }

std::string FindNotoSansCjk() {
    const char* names[] = {"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf", "NotoSansCJKsc-Regular.otf"};
    for (const char* folder : {"/usr/share/fonts/opentype/noto", "/usr/share/fonts"}) {
        // With an error code, an unreadable folder ends its own search instead of throwing.
        std::error_code error;
        if (!fs::is_directory(folder, error)) continue;
        for (const char* name : names)
            if (fs::is_regular_file(fs::path(folder) / name, error)) return (fs::path(folder) / name).string();
        for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error))
            for (const char* name : names)
                if (it->path().filename() == name) return it->path().string();
    }
    return {};
}
}

void Font::Open() {
    if (!State().path.empty()) return;
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start text drawing: ") + TTF_GetError());
    const std::string found = FindNotoSansCjk();
    if (found.empty())
        throw std::runtime_error(
            "the font Noto Sans CJK is missing; install the Debian package fonts-noto-cjk (scripts/install-deps)");
    // Set last, so an Open that threw can be tried again.
    State().path = found;
}

void Font::Close() {
    // The face must be closed before the library shuts down.
    if (State().font) TTF_CloseFont(State().font);
    State() = {};
    if (TTF_WasInit()) TTF_Quit();
}

const std::string& Font::path() { return State().path; }

TTF_Font* Font::AtSize(int pixels) {
    FontState& state = State();
    if (state.path.empty()) return nullptr;
    // Zero and negative sizes become 1.
    pixels = std::max(1, pixels);
    if (!state.font) {
        state.font = TTF_OpenFontIndex(state.path.c_str(), pixels, 0);
        if (!state.font) throw std::runtime_error("cannot open " + state.path + ": " + TTF_GetError());
        state.size = pixels;
    }
    // One face serves every size; texts cache what they drew, so changes are rare.
    if (state.size != pixels && TTF_SetFontSize(state.font, pixels) == 0) state.size = pixels;
    // Callers share this pointer, so its size holds only until a call asks for another.
    return state.font;
}
