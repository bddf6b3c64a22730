#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SoundPlayer.h"

// Plays the named sound effects and pauses or resumes the background music.
class AudioManager : public Component {
public:
    static inline AudioManager* Instance = nullptr;

    // Resource paths of every effect clip; a clip's name is the last part of its path.
    std::vector<std::string> AudioEffects;
    SoundPlayer* EffectSource = nullptr;
    SoundPlayer* BgmSource = nullptr;
    // Clip name to clip resource path.
    std::map<std::string, std::string> EffectDic;
    bool EffectEnabled = true;

    void PlayAudioEffect(const std::string& effectName);
    void SwitchBgm(bool bgmOn);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
