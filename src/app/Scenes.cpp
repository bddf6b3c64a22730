/*
 * Hands the engine a builder for each scene name; the main scene's builder lays out the screen
 * first, then adds sound and resources.
 */
#include "app/Scenes.h"

#include "app/MainScene.h"
#include "app/Services.h"
#include "app/StartScene.h"
#include "character/StageLayout.h"
#include "character/models/PropDressing.h"
#include "platform/core/SceneManager.h"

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
