#include "menus/UIController.h"

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"

void UIController::Awake() { Instance = this; }

void UIController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIController::Start() {
    if (!Character) return;
    for (const auto& body : Character->childList()) BodyList.emplace_back(body.get());
}

std::string UIController::CategoryCode() const { return std::to_string(FirIndex) + std::to_string(SecIndex); }

GameObject* UIController::MenuSlot(const GameObject& body) const {
    if (FirIndex < 0 || FirIndex >= body.childCount()) return nullptr;
    const GameObject* group = body.GetChild(FirIndex);
    return SecIndex >= 0 && SecIndex < group->childCount() ? group->GetChild(SecIndex) : nullptr;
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
