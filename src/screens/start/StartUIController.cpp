#include "screens/start/StartUIController.h"

#include <nlohmann/json.hpp>

#include "NativeSettings.h"
#include "platform/core/SceneManager.h"
#include "screens/bridges/SocialPages.h"

void StartUIController::OnStartBtnClick() {
    // A second tap while the scene loads would start a second load.
    if (loading) return;
    loading = true;
    if (GameObject* panel = LoadingPanel.Get()) panel->SetActive(true);
    StartCoroutine(LoadGame());
}

Routine StartUIController::LoadGame() {
    auto operation = SceneManager::LoadSceneAsync("Main");
    co_await Until{[op = operation.get()] { return op->isDone; }};
}

void StartUIController::OnFbBtnClick() { SocialPages::OpenFirstNetwork(); }

void StartUIController::OnTwitterBtnClick() { SocialPages::OpenSecondNetwork(); }

void StartUIController::OnParentGuideBtnClick() { SocialPages::OpenWebPage(NativeSettings::ParentGuideLink); }

// A script waits for the load that the start button began.
void StartUIController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    const GameObject* panel = LoadingPanel.Get();
    out["LoadingPanel"] = panel ? nlohmann::json(panel->name) : nlohmann::json(nullptr);
    out["loading"] = loading;
}
