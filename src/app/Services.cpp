/*
 * Creates the objects that carry the game's services and fills in what they need. The audio part
 * gathers its effects from the files found in the content folder, while the music and the atlases
 * are named in the code. The surviving services are built apart from the audio and resources, so a
 * scene can take either group alone.
 */
#include "app/Services.h"

#include <filesystem>

#include "data/AudioManager.h"
#include "data/ResourcesManager.h"
#include "economy/ads/AdManager.h"
#include "localisation/LocialManager.h"
#include "menus/dressup/MenuLayout.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/services/DesktopAdView.h"
#include "screens/bridges/AttributionManager.h"
#include "screens/bridges/JcManager.h"
#include "screens/bridges/SocialManager.h"

namespace {
constexpr const char* MusicClip = "bgm";
}

// Each of these keeps its own object alive across scene loads when it wakes.
void BuildSurvivingServices() {
    GameObject::Create("JcManager")->AddComponent<JcManager>();
    GameObject::Create("SocialManager")->AddComponent<SocialManager>();
    GameObject::Create("AttributionManager")->AddComponent<AttributionManager>();
    GameObject::Create("AdManager")->AddComponent<AdManager>();
    // The text is looked up each time it is asked for, not copied here, so the LocialManager is
    // needed only once a string is wanted.
    DesktopAdView::Localise = [](const std::string& key) { return Singleton<LocialManager>::Instance()->GetLocialLang(key); };
}

void BuildAudio() {
    GameObject* audio = GameObject::Create("AudioManager");
    auto* effects = GameObject::Create("Effects", audio)->AddComponent<AudioSource>();
    auto* music = GameObject::Create("Bgm", audio)->AddComponent<AudioSource>();
    music->clip = AudioClip::Load(std::string("Audio/") + MusicClip, AudioClipLoadType::Streaming);
    music->loop = true;
    music->playOnAwake = true;
    auto* manager = audio->AddComponent<AudioManager>();
    // Every clip the content build made is an effect, but the music.
    const std::string folder = Resources::Root() + "/Audio";
    // Without the folder the effects list stays empty and the scene is still built.
    if (Directory::Exists(folder)) {
        for (const std::string& file : Directory::GetFiles(folder, "*.wav")) {
            // The stem drops folder and extension: "click.wav" becomes "click" and is loaded as
            // "Audio/click", the same form of path as the music's.
            const std::string name = std::filesystem::path(file).stem().string();
            if (name != MusicClip) manager->AudioEffects.push_back(AudioClip::Load("Audio/" + name));
        }
    }
    manager->EffectSource = effects;
    manager->BgmSource = music;
}

void BuildResources() {
    auto* resources = GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    resources->PropsAtlas = SpriteAtlas::Load("Atlases/Props");
    resources->IconAtlas = SpriteAtlas::Load("Atlases/Icons");
    resources->BacAtlas = SpriteAtlas::Load("Atlases/Bac");
    resources->RedDotBlueprint = RedDotPath;
}
