/*
 * Plays menu effects through the AudioManager unless a Hush is alive; hushes are counted, so they
 * may overlap, and sound returns when the last one ends.
 */
#include "menus/dressup/MenuSounds.h"

#include "data/AudioManager.h"

namespace MenuSounds {
namespace {
int hushes = 0;
}

void Play(const std::string& effect) {
    if (AudioManager::Instance && hushes == 0) AudioManager::Instance->PlayAudioEffect(effect);
}

void PlayUnlessPlaying(const std::string& effect) {
    AudioManager* audio = AudioManager::Instance;
    if (!audio || hushes > 0) return;
    if (AudioSource* source = audio->EffectSource.Get(); source && source->isPlaying()) return;
    audio->PlayAudioEffect(effect);
}

Hush::Hush() { ++hushes; }
Hush::~Hush() { --hushes; }
}
