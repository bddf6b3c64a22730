// A sound loaded by resource path (WAV or OGG), cached until released. A short clip is decoded
// whole into samples that any channel plays; a long one (the music) is streamed from its file
// as it plays, so only a small buffer is ever in memory, and one streamed clip plays at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

enum class AudioClipLoadType { DecompressOnLoad, Streaming };

class AudioClip {
public:
    AudioClip(std::string name, Mix_Chunk* chunk) : clipName(std::move(name)), samples(chunk) {}
    AudioClip(std::string name, Mix_Music* music) : clipName(std::move(name)), stream(music) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    // Exactly one of the two is set.
    Mix_Chunk* chunk() const { return samples; }
    Mix_Music* music() const { return stream; }
    // Seconds the clip lasts at the mixer's output rate.
    double length() const;
    AudioClipLoadType loadType() const { return stream ? AudioClipLoadType::Streaming : AudioClipLoadType::DecompressOnLoad; }

    // The clip at `path` + ".wav" or ".ogg"; null (logged) when there is none or no sound device.
    // A path already loaded comes from the cache, however it was loaded.
    static std::shared_ptr<AudioClip> Load(std::string_view path, AudioClipLoadType type = AudioClipLoadType::DecompressOnLoad);
    static void ReleaseAll();

private:
    std::string clipName;
    Mix_Chunk* samples = nullptr;
    Mix_Music* stream = nullptr;
};
