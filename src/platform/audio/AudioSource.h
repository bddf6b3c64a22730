// Plays a clip on a mixer channel: play, pause, resume, stop, looping; "is it playing" asks the
// mixer, so a finished clip answers false.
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
};
