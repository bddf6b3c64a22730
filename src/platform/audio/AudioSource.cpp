/*
 * Starts, pauses and stops a clip on the mixer while keeping its own record of game time. Channels
 * and the music stream are shared between sources, so Pause, UnPause, Stop and isPlaying first ask
 * OwnsChannel whether the sound there is still this source's.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/Time.h"

namespace {
// The source whose streamed clip the mixer's one music stream plays, if any.
const AudioSource*& MusicOwner() {
    static const AudioSource* owner = nullptr;
    return owner;
}

int MixerVolume(float volume, bool mute) {
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64.
    return mute ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}

// The channel (or the music stream) still plays this source's clip; another source may have taken it since.
bool AudioSource::OwnsChannel() const {
    if (!clip || !Audio::isOpen()) return false;
    if (clip->music()) return MusicOwner() == this && Mix_PlayingMusic();
    // A paused channel still counts as playing for the mixer, which lets UnPause find its sound
    // again.
    return channel >= 0 && Mix_GetChunk(channel) == clip->chunk() && Mix_Playing(channel);
}

void AudioSource::Play() {
    if (!clip) return;
    Stop();
    // Recorded before the device check, so a run without sound still reports its clips.
    Audio::RecordPlayed(clip->name());
    if (!Audio::isOpen()) return;
    if (clip->music()) {
        if (Mix_PlayMusic(clip->music(), loop ? -1 : 0) == 0) {
            MusicOwner() = this;
            Mix_VolumeMusic(MixerVolume(volume, mute));
        }
    } else {
        // -1 asks for a free channel; when there is none the result is -1 and the source stays
        // silent.
        channel = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
        if (channel >= 0) Mix_Volume(channel, MixerVolume(volume, mute));
    }
    paused = false;
    startedAt = Time::time;
}

void AudioSource::Pause() {
    if (!OwnsChannel()) return;
    if (clip->music()) Mix_PauseMusic();
    else Mix_Pause(channel);
    paused = true;
    pausedAt = Time::time;
}

void AudioSource::UnPause() {
    if (!OwnsChannel() || !paused) return;
    if (clip->music()) Mix_ResumeMusic();
    else Mix_Resume(channel);
    paused = false;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 15
    // gives 13, so 2 seconds have been played.
    startedAt += Time::time - pausedAt;
}

void AudioSource::Stop() {
    if (OwnsChannel()) {
        if (clip->music()) Mix_HaltMusic();
        else Mix_HaltChannel(channel);
    }
    // Also needed when the music ended by itself, as OwnsChannel is false then. It keeps the owner
    // pointer from outliving a destroyed source.
    if (MusicOwner() == this) MusicOwner() = nullptr;
    channel = -1;
    paused = false;
}

bool AudioSource::isPlaying() const { return OwnsChannel() && !paused && (loop || Time::time - startedAt < clip->length()); }

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["clip"] = clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr);
    out["isPlaying"] = isPlaying();
    out["loop"] = loop;
}
