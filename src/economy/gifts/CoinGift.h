// One floating coin gift: a button that opens the coin-gift popup, gone by itself after 10 s.
// Its timer's event arrives on a worker thread and only sets a flag.
#pragma once

#include <atomic>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Timer.h"

class GiftManager;

class CoinGift : public Component {
public:
    static constexpr std::chrono::milliseconds Lifetime{10'000};

    void OnClickGift();
    void OnCloseBox();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::atomic<bool> timeOut{false};
    std::unique_ptr<Timer> timer;
    Ref<GiftManager> manager;
};
