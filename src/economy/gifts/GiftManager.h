// Floating coin gifts: when the spawn timer elapses and the game screen can show one, a gift
// appears at a random spawn point. The timer's event arrives on a worker thread and only sets
// a flag that the next frame acts on. Reached through Singleton<GiftManager>.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Timer.h"

class GiftManager : public Component {
public:
    static constexpr std::chrono::minutes SpawnInterval{2};

    std::vector<Ref<GameObject>> SpawnPos;
    // Object template path of a floating gift.
    std::string GiftBlueprint;
    std::unique_ptr<Timer> SpawnTimer;

    // Creates the spawn timer, if there is none, and starts it: the game screen does this when it starts.
    void StartSpawnTimer();
    void SpawnCoinGift();
    void OnTimerElapsed();

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    std::atomic<bool> timeOut{false};
};
