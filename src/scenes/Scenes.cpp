#include "scenes/Scenes.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "scenes/MainScene.h"
#include "scenes/Services.h"

void RegisterScenes() {
    SceneManager::Register("Start", [] {
        BuildSurvivingServices();
        GameObject::Create("Canvas");
    });
    SceneManager::Register("Main", [] {
        BuildMainScene();
        BuildAudio();
    });
    RegisterBodyTemplate();
}
