#include "menus/UIController.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

void UIController::Awake() {
    Instance = this;
    GameScreenState::Current = this;
}

void UIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (GameScreenState::Current == this) GameScreenState::Current = nullptr;
}

void UIController::Start() {
    if (!Character) return;
    for (const auto& body : Character->childList()) BodyList.emplace_back(body.get());
}

void UIController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["FirIndex"] = FirIndex;
    out["SecIndex"] = SecIndex;
    out["CategoryCode"] = CategoryCode();
    nlohmann::json bodies = nlohmann::json::array();
    for (const auto& body : BodyList) bodies.push_back(body ? nlohmann::json(body->name) : nlohmann::json(nullptr));
    out["BodyList"] = std::move(bodies);
    out["IsFullScreenMode"] = IsFullScreenMode;
    out["InteractorId"] = InteractorId;
}
