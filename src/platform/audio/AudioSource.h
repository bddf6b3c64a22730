// Plays a clip on a mixer channel, a streamed clip on the mixer's one music stream: play, pause,
// resume, stop, looping. "Is it playing" asks the mixer and the game clock both, so a finished
// clip answers false, and a headless run, whose frames outrun the dummy device, hears a clip end
// when its game time is up.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;  // starts once the source is in the scene, as background music does

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool OwnsChannel() const;

    int channel = -1;
    bool paused = false;
    double startedAt = 0;  // game time the clip would have started at, had it never paused
    double pausedAt = 0;
};
