#include "data/AudioManager.h"

#include "platform/Debug.h"

void AudioManager::Awake() { Instance = this; }

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::Start() {
    EffectEnabled = true;
    for (const auto& clip : AudioEffects) EffectDic[clip.substr(clip.find_last_of('/') + 1)] = clip;
}

void AudioManager::PlayAudioEffect(const std::string& effectName) {
    auto it = EffectDic.find(effectName);
    if (it == EffectDic.end()) {
        Debug::LogWarning("no sound effect named " + effectName);
        return;
    }
    if (!EffectSource) return;
    EffectSource->SetClip(it->second);
    if (EffectEnabled) EffectSource->Play();
}

void AudioManager::SwitchBgm(bool bgmOn) {
    if (!BgmSource) return;
    if (bgmOn)
        BgmSource->UnPause();
    else
        BgmSource->Pause();
}
