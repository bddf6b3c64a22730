#include "scenes/Scenes.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "scenes/MainScene.h"

void RegisterScenes() {
    SceneManager::Register("Start", [] { GameObject::Create("Canvas"); });
    SceneManager::Register("Main", BuildMainScene);
    RegisterBodyTemplate();
}
