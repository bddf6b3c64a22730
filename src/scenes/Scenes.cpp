#include "scenes/Scenes.h"

#include "data/DataManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

void RegisterScenes() {
    SceneManager::Register("Start", [] { GameObject::Create("Canvas"); });
    SceneManager::Register("Main", [] {
        // First, so that it wakes before every other component of the scene.
        GameObject::Create("DataManager")->AddComponent<DataManager>();
        GameObject::Create("Canvas");
    });
}
