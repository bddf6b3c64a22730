/*
 * Plays menu sound effects through the AudioManager, and stays silent while there is none.
 */
#include "menus/MenuSounds.h"

#include "data/AudioManager.h"

namespace MenuSounds {
void Play(const std::string& effect) {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudioEffect(effect);
}

void PlayUnlessPlaying(const std::string& effect) {
    AudioManager* audio = AudioManager::Instance;
    if (!audio) return;
    // Whatever effect is sounding holds back the new one.
    if (AudioSource* source = audio->EffectSource.Get(); source && source->isPlaying()) return;
    audio->PlayAudioEffect(effect);
}
}
