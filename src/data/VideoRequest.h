// A rewarded-video request: the reward to pay once the video has paid out. The data layer
// makes requests (`Misc::RequestAd`); the advert manager, higher up, plays them.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

struct VideoRequest {
    // One of the three is set: a plain reward, coins of `value`, or a coin gift of `value`
    // whose `objects` are disabled once it pays.
    std::function<void()> action{};
    std::function<void(int)> coins{};
    std::function<void(int, const std::vector<Ref<GameObject>>&)> gift{};
    int value = 0;
    std::vector<Ref<GameObject>> objects{};

    // Set while an advert manager lives; empty otherwise.
    static inline std::function<void(VideoRequest)> Player;
};
