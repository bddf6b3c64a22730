#pragma once

// How a prop or a colour is obtained. Stored as its integer; any integer is accepted.
enum class EUnlockType : int {
    Free = 0,
    Coin = 1,
    Gacha = 2,
    Sign = 3,
    Video = 4,
    Activity = 6,
};

// Old data carries the unnamed value 5, which the game has always treated as free.
constexpr bool IsFreeUnlock(EUnlockType type) { return type == EUnlockType::Free || static_cast<int>(type) == 5; }
