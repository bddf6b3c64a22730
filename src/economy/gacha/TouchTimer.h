#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Sprite;
class Text;
class UIGacha;

// The free draw's 30-minute countdown. The period starts at the UTC time stored under
// "TouchTimerSpawnTime"; the count is set again from the clock whenever the timer is shown
// or the app regains focus, and runs down once a second in between.
class TouchTimer : public Component {
public:
    static constexpr const char* SpawnTimeKey = "TouchTimerSpawnTime";

    Ref<Text> TimerText;
    Ref<Text> TimerDupText;
    Ref<Button> TouchBtn;
    std::shared_ptr<Sprite> FreeTouchSpr;
    std::shared_ptr<Sprite> PriceTouchSpr;
    // The handle's price tag: one says "Free", the other shows the coin price of a draw.
    Ref<GameObject> FreeTag;
    Ref<GameObject> PriceTag;

    void InitTimer();
    // The handle's picture and price tag: free draw ready, or a draw that costs coins.
    void ShowHandle(bool free) const;

    void OnApplicationFocus(bool hasFocus) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Countdown();
    void Decrement();
    void TimeOut();
    void ShowTime();
    // "00:{0}:{1} free" with two-digit minutes and seconds.
    std::string Shown() const;
    // The gacha screen: the timer sits two levels below it.
    UIGacha* Screen() const;

    UtcTime spawnTime;
    UtcTime nowTime;
    std::chrono::seconds surviveSpan{0};
    const std::chrono::seconds endSpan{std::chrono::minutes(30)};
    int timerMin = 0;
    int timerSec = 0;
    std::string timerMinStr;
    std::string timerSecStr;
    bool isTiming = false;
};
