#pragma once

#include "economy/IRefreshCoin.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;

// A coin balance on screen: the player's coins as a plain decimal number in its text. It is
// one of the registered coin displays while it is enabled.
class CoinDisplay : public Component, public IRefreshCoin {
public:
    Ref<Text> CoinText;

    void RefreshCoin() override;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
