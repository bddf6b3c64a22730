/*
 * Keeps its object across scene loads and makes sure the social SDK is initialised before
 * activation is reported.
 */
#include "screens/SocialManager.h"

#include "NativeSettings.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SocialSdk.h"

void SocialManager::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
    // With the SDK already running, activation is reported at once and socialInitialized stays as
    // it was.
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    SocialSdk::Init(NativeSettings::SocialAppId, [this] {
        socialInitialized = true;
        SocialSdk::ActivateApp();
        Debug::Log("FaceBook Initialized Complete!!");
    });
}
