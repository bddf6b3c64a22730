#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/MainScene.h"
#include "scenes/StartScene.h"
#include "scenes/Services.h"

void RegisterScenes() {
    SceneManager::Register("Start", BuildStartScene);
    SceneManager::Register("Main", [] {
        BuildMainScene();
        BuildAudio();
        BuildResources();
    });
    RegisterBodyTemplate();
}
