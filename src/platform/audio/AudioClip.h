// A sound loaded by resource path (WAV or OGG), cached until released.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

class AudioClip {
public:
    explicit AudioClip(std::string name, Mix_Chunk* chunk) : clipName(std::move(name)), samples(chunk) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    Mix_Chunk* chunk() const { return samples; }
    // Seconds the clip lasts at the mixer's output rate.
    double length() const;

    // The clip at `path` + ".wav" or ".ogg"; null (logged) when there is none or no sound device.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static void ReleaseAll();

private:
    std::string clipName;
    Mix_Chunk* samples;
};
