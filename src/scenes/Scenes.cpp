#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/MainScene.h"
#include "scenes/Services.h"
#include "scenes/StartScene.h"

void RegisterScenes() {
    SceneManager::Register("Start", BuildStartScene);
    SceneManager::Register("Main", [] {
        BuildMainScene();
        BuildAudio();
        BuildResources();
    });
    RegisterBodyTemplate();
}
