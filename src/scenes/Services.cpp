/*
 * Builds the objects that hold the game's services: those that survive scene loads, the audio
 * manager with its sources, and the resources manager with its atlases. The managers are handed
 * their clips, sources and atlases here as plain fields.
 */
#include "scenes/Services.h"

#include "data/AudioManager.h"
#include "data/ResourcesManager.h"
#include "data/SpriteAtlas.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "screens/AttributionManager.h"
#include "screens/JcManager.h"
#include "screens/SocialManager.h"

namespace {
// Each name is loaded from "Audio/<name>", and the order here becomes the order of AudioEffects,
// so inserting a name in the middle shifts the index of those after it.
const char* const EffectNames[] = {
    "effect_button", "effect_choose", "effect_add", "effect_delete", "effect_kaca", "audio_coin", "again",
    "gacha_knob",    "gacha_pool",    "gacha_capsule", "gacha_sparkle",
};

}

// Each of these keeps its own object alive across scene loads when it wakes.
void BuildSurvivingServices() {
    GameObject::Create("JcManager")->AddComponent<JcManager>();
    GameObject::Create("SocialManager")->AddComponent<SocialManager>();
    GameObject::Create("AttributionManager")->AddComponent<AttributionManager>();
}

void BuildAudio() {
    GameObject* audio = GameObject::Create("AudioManager");
    // Effects and music have separate sources, so the looping music keeps its own clip and
    // settings while effects play.
    auto* effects = GameObject::Create("Effects", audio)->AddComponent<AudioSource>();
    auto* music = GameObject::Create("Bgm", audio)->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("Audio/bgm");
    music->loop = true;
    music->playOnAwake = true;
    auto* manager = audio->AddComponent<AudioManager>();
    for (const char* name : EffectNames) manager->AudioEffects.push_back(AudioClip::Load(std::string("Audio/") + name));
    manager->EffectSource = effects;
    manager->BgmSource = music;
}

void BuildResources() {
    auto* resources = GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    resources->PropsAtlas = SpriteAtlas::Load("Atlases/Props");
    resources->IconAtlas = SpriteAtlas::Load("Atlases/Icons");
    resources->BacAtlas = SpriteAtlas::Load("Atlases/Bac");
}
