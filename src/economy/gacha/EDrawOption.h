#pragma once

// How a gacha draw is paid.
enum class EDrawOption {
    ExtraReward = 0,  // the bonus draw of a full charge bar
    TimerFree = 1,    // the 30-minute free draw, or a video draw
    Consumption = 2,  // paid with coins
};
