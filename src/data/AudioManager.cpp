/*
 * Indexes the effect clips by name when the component starts, then plays them by name and pauses
 * or resumes the music. Until Start has filled EffectDic, a request finds no clip and only logs a
 * warning. A missing audio source makes the call do nothing.
 */
#include "data/AudioManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

void AudioManager::Awake() { Instance = this; }

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::Start() {
    EffectEnabled = true;
    // A clip that could not be loaded (no sound device) is simply absent.
    for (const auto& clip : AudioEffects)
        if (clip) EffectDic[clip->name()] = clip;
}

void AudioManager::PlayAudioEffect(const std::string& effectName) {
    auto it = EffectDic.find(effectName);
    if (it == EffectDic.end()) {
        Debug::LogWarning("no sound effect named " + effectName);
        return;
    }
    AudioSource* source = EffectSource.Get();
    if (!source) return;
    source->clip = it->second;
    // With effects switched off the clip is still put on the source, but not started.
    if (EffectEnabled) source->Play();
}

void AudioManager::SwitchBgm(bool bgmOn) {
    AudioSource* source = BgmSource.Get();
    if (!source) return;
    if (bgmOn) source->UnPause();
    else source->Pause();
}

void AudioManager::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["EffectEnabled"] = EffectEnabled;
    const AudioSource* bgm = BgmSource.Get();
    out["BgmPlaying"] = bgm && bgm->isPlaying();
    nlohmann::json effects = nlohmann::json::array();
    for (const auto& [name, clip] : EffectDic) effects.push_back(name);
    out["EffectDic"] = std::move(effects);
}
