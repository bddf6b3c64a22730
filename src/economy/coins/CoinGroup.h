#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The flying-coin effect on the root of the user interface: each flight launches six coins
// from the screen's centre towards the coin button and pays its reward when the last has left.
class CoinGroup : public Component {
public:
    static constexpr int CoinNum = 6;
    static constexpr double CoinInterval = 0.15;

    // Object template path of one flying coin (an image with a CoinFly).
    std::string FlyingCoinBlueprint;
    // The reward of the next flight; each flight takes it when it starts and pays it once.
    std::function<void()> OnGetAllCoin;

    void SpawnFlyingCoin();
    // A flight on the coin group at the root of `caller`'s screen, paying `reward`; without a
    // group the reward is paid at once and the missing group logged.
    static void FlyFor(GameObject& caller, std::function<void()> reward);
    int flightsInAir() const { return flights; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    Routine Fly(std::function<void()> reward);

    Vector3 worldCenterPoint;
    int flights = 0;
};
