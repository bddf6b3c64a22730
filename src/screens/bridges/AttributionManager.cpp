/*
 * Marks its object to survive scene loads in Awake, then in Start initialises the SDK before
 * starting it.
 */
#include "screens/bridges/AttributionManager.h"

#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "platform/services/AttributionSdk.h"

void AttributionManager::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void AttributionManager::Start() {
    AttributionSdk::Init(_key, Application::identifier());
    AttributionSdk::StartSDK();
}
