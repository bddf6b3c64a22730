#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Plays the named sound effects and pauses or resumes the background music.
class AudioManager : public Component {
public:
    static inline AudioManager* Instance = nullptr;

    // Every effect clip (AudioClip::Load("Audio/effect_button")), known by its name.
    std::vector<std::shared_ptr<AudioClip>> AudioEffects;
    Ref<AudioSource> EffectSource;
    Ref<AudioSource> BgmSource;
    std::map<std::string, std::shared_ptr<AudioClip>> EffectDic;
    bool EffectEnabled = true;

    void PlayAudioEffect(const std::string& effectName);
    void SwitchBgm(bool bgmOn);
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
