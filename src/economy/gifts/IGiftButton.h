// The game screen's gift button, as the coin-gift popup sees it: the screen implements it.
#pragma once

class IGiftButton {
public:
    // Shows the countdown of the gift period, which starts it.
    virtual void RecoverOrStartTextTimer() = 0;

protected:
    ~IGiftButton() = default;
};
