#pragma once

#include <deque>
#include <optional>
#include <string>

// Toasts wait in line: each stays for its length, fading out over its last half second.
class ToastQueue {
public:
    struct Shown {
        std::string text;
        float alpha;
    };

    // The queue shown in the game's window.
    static ToastQueue& Instance();

    static constexpr float ShortSeconds = 2.0f;
    static constexpr float LongSeconds = 3.5f;
    static constexpr float FadeSeconds = 0.5f;

    // `length` follows the Android toast lengths: 0 short, anything else long.
    void Show(std::string text, int length);
    void Advance(float seconds);
    std::optional<Shown> Current() const;

private:
    struct Toast {
        std::string text;
        float remaining;
    };
    std::deque<Toast> waiting;
};
