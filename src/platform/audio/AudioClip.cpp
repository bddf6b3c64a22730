#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <map>

#include "platform/audio/Audio.h"
#include "platform/core/Debug.h"
#include "platform/io/Resources.h"

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}
}

AudioClip::~AudioClip() {
    if (samples) Mix_FreeChunk(samples);
}

double AudioClip::length() const {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!samples || !Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0) return 0;
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return frameBytes > 0 ? static_cast<double>(samples->alen) / frameBytes / rate : 0;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (auto found = Cache().find(path); found != Cache().end()) return found->second;
    if (!Audio::isOpen()) return nullptr;
    for (const char* extension : {".wav", ".ogg"}) {
        const auto file = Resources::Resolve(path, extension);
        if (!file) continue;
        Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
        if (!chunk) {
            Debug::LogError("cannot read sound \"" + std::string(path) + "\": " + Mix_GetError());
            return nullptr;
        }
        const auto slash = path.rfind('/');
        auto clip =
            std::make_shared<AudioClip>(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), chunk);
        Cache().emplace(std::string(path), clip);
        return clip;
    }
    Debug::LogError("no sound at \"" + std::string(path) + "\"");
    return nullptr;
}

void AudioClip::ReleaseAll() { Cache().clear(); }
