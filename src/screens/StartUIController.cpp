/*
 * Answers the start screen's buttons. Starting the game shows the loading panel and runs a
 * coroutine that loads "Main"; the social buttons pick links for the platform and pass them to
 * OcManager or JcManager; the guide button goes straight to the native side.
 */
#include "screens/StartUIController.h"

#include <nlohmann/json.hpp>

#include "NativeSettings.h"
#include "data/Singleton.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Application.h"
#include "platform/services/NativeSide.h"
#include "screens/JcManager.h"
#include "screens/OcManager.h"

namespace {
bool OnIos() { return NativeSide::ContractOf(Application::platform()) == NativeSide::Contract::Ios; }

// The first two links are for JcManager, the last three for OcManager on iOS.
struct SocialLinks {
    const char* appLink;
    const char* webLink;
    const char* iosPlatform;
    const char* iosAppLink;
    const char* iosWebLink;
};

void OpenSocial(const SocialLinks& links) {
    if (OnIos()) {
        Singleton<OcManager>::Instance()->OpenOtherApp(links.iosPlatform, links.iosAppLink, links.iosWebLink);
    } else if (JcManager::Instance) {
        JcManager::Instance->OpenThirdApp(links.appLink, links.webLink);
    }
}
}

void StartUIController::OnStartBtnClick() {
    // A second tap while the scene loads would start a second load.
    if (loading) return;
    loading = true;
    // The panel is optional: with an empty reference the load still goes ahead.
    if (GameObject* panel = LoadingPanel.Get()) panel->SetActive(true);
    StartCoroutine(LoadGame());
}

Routine StartUIController::LoadGame() {
    auto operation = SceneManager::LoadSceneAsync("Main");
    // `operation` stays in the coroutine's frame during the wait, which keeps the captured raw
    // pointer valid.
    co_await Until{[op = operation.get()] { return op->isDone; }};
}

void StartUIController::OnFbBtnClick() {
    // The app link differs by platform, group or profile, while the web link is the same on both.
    OpenSocial({NativeSettings::GroupAppLink, NativeSettings::GroupWebLink, "fb://", NativeSettings::ProfileAppLink,
                NativeSettings::GroupWebLink});
}

void StartUIController::OnTwitterBtnClick() {
    OpenSocial({NativeSettings::TwitterAppLink, NativeSettings::TwitterWebLink, "twitter://", NativeSettings::TwitterAppLink,
                NativeSettings::TwitterWebLink});
}

// The native side opens web pages: the browser on the desktop, nothing but a record headless.
void StartUIController::OnParentGuideBtnClick() {
    if (NativeSide* native = NativeSide::Installed()) native->OpenUri(NativeSettings::ParentGuideLink);
}

// A script waits for the load that the start button began.
void StartUIController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    const GameObject* panel = LoadingPanel.Get();
    // A missing panel is written as an explicit null, so the key is present either way.
    out["LoadingPanel"] = panel ? nlohmann::json(panel->name) : nlohmann::json(nullptr);
    out["loading"] = loading;
}
