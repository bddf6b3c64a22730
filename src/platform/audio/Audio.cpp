#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

#include "platform/audio/AudioState.h"
#include "platform/core/Debug.h"

namespace {
constexpr int Channels = 32;

AudioState& St() { return AudioState::Get(); }
}

bool Audio::Open() {
    if (St().open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // The game's sounds are mono (tools/synth makes them so): mixed in mono, a clip in memory
    // takes half the room, and SDL gives the device both channels.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        Debug::LogWarning(std::string("no sound: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(Channels);
    St().open = true;
    return true;
}

void Audio::Close() {
    if (!St().open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    St().open = false;
}

bool Audio::isOpen() { return St().open; }

void Audio::RecordPlayed(const std::string& clipName) { St().played.push_back(clipName); }

std::vector<std::string> Audio::TakePlayed() { return std::exchange(St().played, {}); }
