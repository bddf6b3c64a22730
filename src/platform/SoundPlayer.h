#pragma once

#include <string>

// What the sound managers need of an audio source: the engine's audio sources provide it.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // The clip by its resource path ("Audio/effect_button"); replaces the clip held before.
    virtual void SetClip(const std::string& clipPath) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
};
