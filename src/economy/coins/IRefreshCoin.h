#pragma once

// A display of the coin balance; redraws it from the player record when asked.
class IRefreshCoin {
public:
    virtual void RefreshCoin() = 0;

protected:
    ~IRefreshCoin() = default;
};
