#pragma once

// The kind of a sign-in reward: coins (`Value`) or the prop named by `Id`.
enum class ESignItemCategory : int {
    Coin = 0,
    Prop = 1,
};
