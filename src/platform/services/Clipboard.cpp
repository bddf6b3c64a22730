/*
 * Sends the game's copy and paste calls to the backend installed in ServiceState, and builds two
 * of the backends. Both answer before the call returns, yet callers should rely only on the
 * callback.
 */
#include "platform/services/Clipboard.h"

#include <SDL.h>

#include <memory>

#include "platform/core/Debug.h"
#include "platform/services/ServiceState.h"

namespace {
Clipboard::Backend& Installed() { return ServiceState::Get().clipboard; }
}

void Clipboard::Install(Backend backend) { Installed() = std::move(backend); }

Clipboard::Backend Clipboard::Own() {
    // Shared by both functions below, so what one sets the other reads. Each call of Own makes a
    // separate clipboard.
    auto held = std::make_shared<std::string>();
    return {[held](const std::string& text, const Written& done) {
                *held = text;
                done(true);
            },
            [held](const Read& done) { done(*held); }};
}

Clipboard::Backend Clipboard::Sdl() {
    return {[](const std::string& text, const Written& done) {
                // SDL returns 0 on success.
                if (SDL_SetClipboardText(text.c_str()) == 0) return done(true);
                Debug::LogWarning(std::string("cannot set the clipboard: ") + SDL_GetError());
                done(false);
            },
            [](const Read& done) {
                char* text = SDL_GetClipboardText();
                if (!text) return done(std::nullopt);
                // SDL's buffer has to be given back with SDL_free, so the text is copied first and
                // the callback gets the copy.
                std::string copy = text;
                SDL_free(text);
                done(std::move(copy));
            }};
}

void Clipboard::SetText(const std::string& text, Written done) { Installed().set(text, std::move(done)); }

void Clipboard::GetText(Read done) { Installed().get(std::move(done)); }
