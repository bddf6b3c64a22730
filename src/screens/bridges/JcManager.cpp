/*
 * Passes requests on to NativeSide::Android(). Every public method gets its target through Side,
 * so a null native side costs one logged warning and the request is dropped. Awake publishes the
 * component as Instance, which callers must check for null before use.
 */
#include "screens/bridges/JcManager.h"

#include "NativeSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"

void JcManager::Awake() {
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void JcManager::OnDestroy() {
    // A later Awake may already have put another component in Instance, and destroying this one
    // must not clear that.
    if (Instance == this) Instance = nullptr;
}

NativeSide* JcManager::Side(const char* method) {
    NativeSide* side = NativeSide::Android();
    if (!side) Debug::LogWarning(std::string("no native side for ") + method);
    return side;
}

void JcManager::ShowToast(const std::string& msg) {
    if (auto* side = Side("showToast")) side->showToast(msg, 0);
}

void JcManager::ContactUsByEmail(const std::string& body) {
    if (auto* side = Side("contactUsByEmail"))
        side->contactUsByEmail(NativeSettings::ContactAddress, Application::productName(), Application::version(), body);
}

void JcManager::OpenThirdApp(const std::string& appLink, const std::string& webLink) {
    if (auto* side = Side("openThirdApp")) side->openThirdApp(appLink, webLink);
}

void JcManager::OpenGooglePlay() {
    if (auto* side = Side("openGooglePlay")) side->openGooglePlay();
}

bool JcManager::CopyToScreenshots(const std::string& fullPath, const std::string& fileName) {
    auto* side = Side("copyToScreenshots");
    // Without a native side this is false, so UIGame::SaveToGallery reports it like a failed copy.
    return side && side->copyToScreenshots(fullPath, fileName);
}

void JcManager::ShareImage(const std::string& fullPath) {
    if (auto* side = Side("shareImage")) side->shareImage(fullPath);
}
