// Raw SDL drawing of a frame the engine logged: the baseline of the frame benchmarks.
#pragma once

#include <SDL.h>

#include "platform/render/Graphics.h"

inline void Replay(SDL_Renderer* renderer, const DrawCall& call) {
    const SDL_Rect box{static_cast<int>(call.target.x), static_cast<int>(call.target.y), static_cast<int>(call.target.width),
                       static_cast<int>(call.target.height)};
    const SDL_FRect target{call.target.x, call.target.y, call.target.width, call.target.height};
    const SDL_Rect source{call.source.x, call.source.y, call.source.width, call.source.height};
    const Color c = call.color;
    switch (call.kind) {
        case DrawCall::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &box);
            break;
        case DrawCall::Kind::Copy:
            SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(call.texture, c.a);
            SDL_RenderCopyF(renderer, call.texture, &source, &target);
            break;
        case DrawCall::Kind::CopyRotated: {
            const SDL_FPoint center{call.center.x, call.center.y};
            SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(call.texture, c.a);
            SDL_RenderCopyExF(renderer, call.texture, &source, &target, call.angle, &center,
                              call.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            break;
        }
        case DrawCall::Kind::Clip: SDL_RenderSetClipRect(renderer, &box); break;
        case DrawCall::Kind::Unclip: SDL_RenderSetClipRect(renderer, nullptr); break;
    }
}
