#include "scenes/Scenes.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"

void RegisterScenes() {
    SceneManager::Register("Start", [] { GameObject::Create("Canvas"); });
    SceneManager::Register("Main", [] { GameObject::Create("Canvas"); });
}
