#include "platform/services/Clipboard.h"

#include <SDL.h>

#include "platform/core/Debug.h"

namespace {
std::string& OwnText() {
    static std::string text;
    return text;
}

Clipboard::Backend& Installed() {
    static Clipboard::Backend backend{[](const std::string& text) {
                                          OwnText() = text;
                                          return true;
                                      },
                                      [] { return std::optional<std::string>(OwnText()); }};
    return backend;
}
}

void Clipboard::Install(Backend backend) { Installed() = std::move(backend); }

Clipboard::Backend Clipboard::Sdl() {
    return {[](const std::string& text) {
                if (SDL_SetClipboardText(text.c_str()) == 0) return true;
                Debug::LogWarning(std::string("cannot set the clipboard: ") + SDL_GetError());
                return false;
            },
            []() -> std::optional<std::string> {
                char* text = SDL_GetClipboardText();
                if (!text) return std::nullopt;
                std::string copy = text;
                SDL_free(text);
                return copy;
            }};
}

bool Clipboard::SetText(const std::string& text) { return Installed().set(text); }

std::optional<std::string> Clipboard::GetText() { return Installed().get(); }
