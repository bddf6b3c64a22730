// Raw SDL drawing of a frame the engine logged: the baseline of the frame benchmarks.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Frame.h"

inline SDL_BlendMode BlendOf(const DrawCall& call) { return call.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE; }

// Each copy with the blending the engine chose for it: an opaque part is copied, not blended.
inline void Replay(SDL_Renderer* renderer, const DrawCall& call) {
    const SDL_Rect box{static_cast<int>(call.target.x), static_cast<int>(call.target.y), static_cast<int>(call.target.width),
                       static_cast<int>(call.target.height)};
    const SDL_FRect target{call.target.x, call.target.y, call.target.width, call.target.height};
    const SDL_Rect source{call.source.x, call.source.y, call.source.width, call.source.height};
    const Color c = call.color;
    switch (call.kind) {
        case DrawCall::Kind::Clear:
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            break;
        case DrawCall::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, BlendOf(call));
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &box);
            break;
        case DrawCall::Kind::Copy:
            SDL_SetTextureBlendMode(call.texture, BlendOf(call));
            SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(call.texture, c.a);
            SDL_RenderCopyF(renderer, call.texture, &source, &target);
            break;
        case DrawCall::Kind::CopyRotated: {
            const SDL_FPoint center{call.center.x, call.center.y};
            SDL_SetTextureBlendMode(call.texture, BlendOf(call));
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

// Two frames first, so that the still bodies have their kept drawings, as in play.
inline void Settle() {
    for (int i = 0; i < 2; ++i) {
        World::Instance().Step(1.0f / 60);
        Frame::Render();
    }
}

// The game's frame, updated and drawn, on whatever stage the caller has built.
inline void RunEngineFrames(benchmark::State& state) {
    Settle();
    for (auto _ : state) {
        World::Instance().Step(1.0f / 60);
        Frame::Render();
        SDL_RenderFlush(Graphics::renderer());
    }
}

// The same stage's draw calls, logged from one engine frame, replayed with raw SDL.
inline void ReplayRawFrames(benchmark::State& state) {
    Settle();
    std::vector<DrawCall> frame;
    Graphics::LogDraws(&frame);
    Frame::Render();
    Graphics::LogDraws(nullptr);
    state.counters["draws"] = static_cast<double>(frame.size());
    SDL_Renderer* renderer = Graphics::renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const DrawCall& call : frame) Replay(renderer, call);
        SDL_RenderFlush(renderer);
    }
}
