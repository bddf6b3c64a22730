// The coin gift's countdown on the game screen's gift button: minutes and seconds left of the
// 59-minute period that collecting a gift starts. Recomputed from the stored start whenever the
// text is shown or the app regains focus, then counted down once a second.
#pragma once

#include <chrono>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/UIEvent.h"

class Text;

class TextTimer : public Component {
public:
    static constexpr const char* SpawnTimeKey = "CoinGiftTimerSpawnTime";

    UIEvent<> OnStartTime;
    UIEvent<> OnTimeOut;

    void InitTimer();
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    Routine Countdown();
    void Decrement();
    void ShowTime();

    Ref<Text> timerText;
    UtcTime spawnTime{};
    UtcTime nowTime{};
    std::chrono::seconds surviveSpan{0};
    std::chrono::seconds endSpan{std::chrono::minutes(59)};
    std::string timerMinStr;
    std::string timerSecStr;
    int timerMin = 0;
    int timerSec = 0;
    bool isTiming = false;
    RoutineHandle countdown;
};
