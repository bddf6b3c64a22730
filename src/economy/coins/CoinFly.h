#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

// A flying coin: heads for the game screen's coin button, slowing as it nears it, and chimes
// and vanishes on arrival. Positions are screen pixels.
class CoinFly : public Component {
public:
    static constexpr const char* TargetPath = "FadeBtns/LeftUpBtns/CoinBox/CoinBtn";
    static constexpr float ArrivalDistance = 4;

    Ref<GameObject> target;

    // Places the coin's centre on a screen point.
    void SetScreenPosition(Vector2 screen);
    Vector2 screenPosition() const { return position; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    Vector2 position;
};
