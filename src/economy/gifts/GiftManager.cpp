/*
 * Spawning is a chain of single waits: StartSpawnTimer starts one, and Update ends it by spawning
 * a gift or by starting another. After a spawn, the wait begins again when a CoinGift is disabled
 * and calls StartSpawnTimer.
 */
#include "economy/gifts/GiftManager.h"

#include <nlohmann/json.hpp>

#include "data/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"

void GiftManager::StartSpawnTimer() {
    if (!SpawnTimer) {
        SpawnTimer = std::make_unique<Timer>(SpawnInterval);
        SpawnTimer->Elapsed = [this] { OnTimerElapsed(); };
    }
    SpawnTimer->Start();
}

void GiftManager::OnTimerElapsed() { timeOut = true; }

void GiftManager::Update() {
    if (!timeOut.exchange(false)) return;
    SpawnTimer->Stop();
    if (Singleton<GameManager>::Instance()->CanDisplayGift()) SpawnCoinGift();
    else StartSpawnTimer();  // refused now; the next gift comes when the screen can show it
}

void GiftManager::SpawnCoinGift() {
    if (SpawnPos.empty()) {
        Debug::LogError("no spawn point for a coin gift");
        return;
    }
    // The upper bound is the size itself, so this relies on Range leaving it out: three points
    // give 0, 1 or 2.
    GameObject* point = SpawnPos[static_cast<std::size_t>(Random::Range(0, static_cast<int>(SpawnPos.size())))].Get();
    if (!point) {
        Debug::LogError("a coin gift's spawn point is gone");
        // No gift appears here whose OnDisable could restart the wait, so it is restarted at once.
        StartSpawnTimer();
        return;
    }
    Prefab::Instantiate(GiftBlueprint, point);
}

void GiftManager::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["SpawnTimerEnabled"] = SpawnTimer && SpawnTimer->Enabled();
    out["SpawnPos"] = SpawnPos.size();
}
