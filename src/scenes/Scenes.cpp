#include "scenes/Scenes.h"

#include "data/DataManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "scenes/Services.h"

void RegisterScenes() {
    SceneManager::Register("Start", [] {
        BuildSurvivingServices();
        GameObject::Create("Canvas");
    });
    SceneManager::Register("Main", [] {
        // First, so that it wakes before every other component of the scene.
        GameObject::Create("DataManager")->AddComponent<DataManager>();
        BuildAudio();
        GameObject::Create("Canvas");
    });
}
