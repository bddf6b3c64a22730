/*
 * Runs the flying-coin effect as a coroutine per flight. A caller leaves its reward in
 * OnGetAllCoin, SpawnFlyingCoin moves it into a new flight, and Fly launches the coins and then
 * pays it.
 */
#include "economy/coins/CoinGroup.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "economy/coins/CoinFly.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/io/Application.h"
#include "platform/ui/Canvas.h"

void CoinGroup::Awake() { worldCenterPoint = {static_cast<float>(Screen::width / 2), static_cast<float>(Screen::height / 2), 0}; }

// The exchange empties OnGetAllCoin, so a second call without a new reward flies coins and pays
// nothing.
void CoinGroup::SpawnFlyingCoin() {
    // Overlapping flights each keep their own reward; none replaces another's.
    StartCoroutine(Fly(std::exchange(OnGetAllCoin, nullptr)));
}

void CoinGroup::FlyFor(GameObject& caller, std::function<void()> reward) {
    auto* group = caller.root()->GetComponent<CoinGroup>();
    if (!group) {
        Debug::LogError("no coin group on the screen's root: paid without the flight");
        if (reward) reward();
        return;
    }
    group->OnGetAllCoin = std::move(reward);
    group->SpawnFlyingCoin();
}

Routine CoinGroup::Fly(std::function<void()> reward) {
    ++flights;
    // Without coins to show the flight still pays, on time.
    const bool drawn = Prefab::Exists(FlyingCoinBlueprint);
    if (!drawn) Debug::LogError("no flying coin template at \"" + FlyingCoinBlueprint + "\"");
    // Coins are placed in screen pixels, which the layout maps to the screen's units.
    if (auto* canvas = gameObject()->GetComponentInParent<Canvas>()) canvas->Layout();
    // The wait follows each coin, the last included: coins start at about 0, 0.15 and so on to
    // 0.75 s, and the reward is paid at about 0.9 s.
    for (int i = 0; i < CoinNum; ++i) {
        if (GameObject* coin = drawn ? Prefab::Instantiate(FlyingCoinBlueprint, gameObject()) : nullptr) {
            coin->transform.localRotation = 0;
            if (auto* fly = coin->GetComponent<CoinFly>()) fly->SetScreenPosition({worldCenterPoint.x, worldCenterPoint.y});
        }
        co_await Seconds{CoinInterval};
    }
    // Counted down first, so a reward that reads the count no longer sees this flight.
    --flights;
    if (reward) reward();
}

void CoinGroup::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["flights"] = flights;
    out["worldCenterPoint"] = {worldCenterPoint.x, worldCenterPoint.y, worldCenterPoint.z};
}
