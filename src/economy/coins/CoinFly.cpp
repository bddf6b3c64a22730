#include "economy/coins/CoinFly.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/AudioManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
// The coin button below the first object, depth first, that carries one: the game screen.
GameObject* FindCoinButton(GameObject& tree) {
    if (GameObject* button = tree.Find(CoinFly::TargetPath)) return button;
    for (const auto& child : tree.childList())
        if (GameObject* button = FindCoinButton(*child)) return button;
    return nullptr;
}

Vector2 ScreenCenterOf(const GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->ScreenCenter() : Vector2{};
}
}  // namespace

void CoinFly::SetScreenPosition(Vector2 screen) {
    position = screen;
    auto* rect = GetComponent<RectTransform>();
    auto* parent = gameObject()->parent() ? gameObject()->parent()->GetComponent<RectTransform>() : nullptr;
    if (!rect || !parent) return;
    // Anchored at the parent's centre, so the anchored position is the offset from it in its units.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    const Vector2 centre = parent->localToScreen().Inverse().Apply(screen);
    const ScreenRect area = parent->rect();
    rect->anchoredPosition = {centre.x - (area.x + area.width / 2), centre.y - (area.y + area.height / 2)};
}

void CoinFly::Start() {
    if (auto* canvas = gameObject()->GetComponentInParent<Canvas>()) canvas->Layout();
    if (!target) target = FindCoinButton(*gameObject()->root());
    if (!target) Debug::LogWarning("a flying coin found no coin button to fly to");
}

void CoinFly::Update() {
    GameObject* goal = target.Get();
    if (!goal) {
        GameObject::Destroy(gameObject());
        return;
    }
    const Vector2 to = ScreenCenterOf(*goal);
    const Vector2 way{to.x - position.x, to.y - position.y};
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    // A tenth of the horizontal distance in 0.01 s: fast at first, slowing near the button.
    const float step = std::abs(way.x) / 0.1f * Time::deltaTime;
    if (distance <= step || distance == 0) SetScreenPosition(to);
    else SetScreenPosition({position.x + way.x / distance * step, position.y + way.y / distance * step});
    if (std::abs(position.x - to.x) < ArrivalDistance) {
        if (AudioManager::Instance) AudioManager::Instance->PlayAudioEffect("audio_coin");
        GameObject::Destroy(gameObject());
    }
}

void CoinFly::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["position"] = {position.x, position.y};
}
