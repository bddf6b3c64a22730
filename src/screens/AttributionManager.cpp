/*
 * Keeps its object across scene loads and starts the attribution SDK, which gets its key and the
 * application's identifier before it runs.
 */
#include "screens/AttributionManager.h"

#include "platform/Application.h"
#include "platform/AttributionSdk.h"
#include "platform/GameObject.h"

void AttributionManager::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
}

void AttributionManager::Start() {
    AttributionSdk::Init(_key, Application::identifier());
    AttributionSdk::StartSDK();
}
