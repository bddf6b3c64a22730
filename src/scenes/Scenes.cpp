/*
 * Installs the prop behaviour, then registers a builder for each scene and the body template;
 * loading "Main" runs its three builders in order.
 */
#include "scenes/Scenes.h"

#include "character/models/PropDressing.h"
#include "platform/core/SceneManager.h"
#include "scenes/MainScene.h"
#include "scenes/Services.h"
#include "scenes/StartScene.h"

void RegisterScenes() {
    InstallPropBehaviour();
    SceneManager::Register("Start", BuildStartScene);
    SceneManager::Register("Main", [] {
        BuildMainScene();
        BuildAudio();
        BuildResources();
    });
    RegisterBodyTemplate();
}
