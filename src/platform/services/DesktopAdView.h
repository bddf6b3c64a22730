#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Text;

// The desktop's rewarded "video": a full-screen showcase in front of the game with a countdown
// ring and a close button. When the countdown ends the reward is earned (once); the close
// button ends the video, earned or not.
class DesktopAdView : public Component {
public:
    // A new view object ("RewardedVideo", with its own canvas) playing for `seconds` of game time.
    static DesktopAdView* Create(float seconds, std::function<void()> onEarned, std::function<void()> onClosed);

    // The captions' texts in the player's language by key, set by the layers above; "{0}" in
    // "video_reward_in" takes the seconds left. Without it, or for a missing key, English.
    static inline std::function<std::optional<std::string>(const std::string& key)> Localise;

    void OnCloseBtnClick();
    float remaining() const { return left; }
    bool earned() const { return paid; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    void Build();

    float length = 0;
    float left = 0;
    bool paid = false;
    bool closed = false;
    std::function<void()> onEarned;
    std::function<void()> onClosed;
    Ref<Image> ring;
    Ref<Text> countdown;
    Ref<Text> caption;
    Ref<GameObject> showcase;
};
