/*
 * Loads sounds through SDL_mixer, either decoded whole or as a stream, and shares them by path
 * through the cache in AudioState. Each clip owns its mixer handle and frees it when the last
 * shared pointer goes.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioState.h"
#include "platform/core/Debug.h"
#include "platform/io/Resources.h"

namespace {
auto& Cache() { return AudioState::Get().clips; }
}

AudioClip::~AudioClip() {
    if (samples) Mix_FreeChunk(samples);
    if (stream) Mix_FreeMusic(stream);
}

double AudioClip::length() const {
    // Mix_MusicDuration gives a negative number on error, which becomes 0 here.
    if (stream) return std::max(0.0, Mix_MusicDuration(stream));
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!samples || !Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0) return 0;
    // A frame is one sample for each channel: 16-bit mono takes 2 bytes, so 88200 bytes at 44100
    // Hz last 1 second.
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return frameBytes > 0 ? static_cast<double>(samples->alen) / frameBytes / rate : 0;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path, AudioClipLoadType type) {
    // Looked up before the device check, so a cached clip is returned even with the device closed.
    if (auto found = Cache().find(path); found != Cache().end()) return found->second;
    if (!Audio::isOpen()) return nullptr;
    // A .wav wins over an .ogg of the same path.
    for (const char* extension : {".wav", ".ogg"}) {
        const auto file = Resources::Resolve(path, extension);
        if (!file) continue;
        const auto slash = path.rfind('/');
        std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
        std::shared_ptr<AudioClip> clip;
        if (type == AudioClipLoadType::Streaming) {
            if (Mix_Music* music = Mix_LoadMUS(file->c_str())) clip = std::make_shared<AudioClip>(std::move(name), music);
        } else if (Mix_Chunk* chunk = Mix_LoadWAV(file->c_str())) {
            clip = std::make_shared<AudioClip>(std::move(name), chunk);
        }
        if (!clip) {
            Debug::LogError("cannot read sound \"" + std::string(path) + "\": " + Mix_GetError());
            // Failures are not cached, so a later Load tries again.
            return nullptr;
        }
        Cache().emplace(std::string(path), clip);
        return clip;
    }
    Debug::LogError("no sound at \"" + std::string(path) + "\"");
    return nullptr;
}

// Drops the cache's references only; a clip still held by a source lives on.
void AudioClip::ReleaseAll() { Cache().clear(); }
