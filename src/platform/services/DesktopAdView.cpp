#include "platform/services/DesktopAdView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {
// In front of the game, behind the toasts.
constexpr int VideoSortingOrder = 29000;
constexpr Vector2 TopLeft{0, 1}, TopRight{1, 1};

std::string Caption(const std::string& key, const std::string& english) {
    // Falls back to the English text when no Localise is set or it has none for the key.
    std::optional<std::string> text = DesktopAdView::Localise ? DesktopAdView::Localise(key) : std::nullopt;
    return text.value_or(english);
}
}  // namespace

DesktopAdView* DesktopAdView::Create(float seconds, std::function<void()> onEarned, std::function<void()> onClosed) {
    GameObject* root = GameObject::Create("RewardedVideo");
    // The video stays up when the game loads another scene.
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = VideoSortingOrder;
    auto* view = root->AddComponent<DesktopAdView>();
    // A negative length counts as 0. The reward is then earned in Build's first Update, before
    // Create returns, so the callbacks must be set before Build.
    view->length = view->left = std::max(seconds, 0.0f);
    view->onEarned = std::move(onEarned);
    view->onClosed = std::move(onClosed);
    view->Build();
    return view;
}

void DesktopAdView::Build() {
    using namespace Widgets;
    GameObject* root = gameObject();
    // The backdrop takes every press, so nothing behind the video can be touched.
    Paint(Stretched("Backdrop", root), nullptr, Palette::BlushDeep);
    Stretch(Picture("Pattern", root, "UI/Economy/VideoPattern", {})->gameObject());

    showcase = FitInto(Picture("Showcase", root, "UI/Economy/VideoShowcase", {0, 120}), {900, 900})->gameObject();
    Label("Title", root, {0, -470}, {1000, 160}, 110)->text = "Lumidoll";
    caption = Label("Caption", root, {0, -600}, {1000, 100}, 54, Palette::Rose);

    FitInto(Picture("RingPlate", root, "UI/Economy/VideoRingPlate", {130, -130}, TopLeft), {170, 170});
    ring = FitInto(Picture("Ring", root, "UI/Economy/VideoRing", {130, -130}, TopLeft), {128, 128});
    // A filled image shows only the part fillAmount gives, which Update lowers from 1 to 0.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Vertical;
    countdown = Label("Countdown", root, {130, -130}, {170, 170}, 72, Palette::Plum, TopLeft);

    Button* close = MakeButton(FitInto(Picture("CloseBtn", root, "UI/Economy/CloseBtn", {-130, -130}, TopRight), {150, 150}));
    close->onClick.AddListener(*this, &DesktopAdView::OnCloseBtnClick);
    Update();
}

void DesktopAdView::Update() {
    // Once closed, no more time is counted, so the reward can no longer be earned.
    if (closed) return;
    if (!paid) {
        left = std::max(0.0f, left - Time::deltaTime);
        if (left <= 0) {
            // Set before the callback, and never cleared, so the reward is reported once.
            paid = true;
            if (onEarned) onEarned();
        }
    }
    // With a length of 6 and 4.5 s left the ring is 0.75 full and the countdown reads 5. A length
    // of 0 would divide by zero, so the ring is empty then.
    if (ring) ring->fillAmount = length > 0 ? left / length : 0;
    // Rounded up, so it reads 1 until the time has run out.
    if (countdown) countdown->text = paid ? "" : std::to_string(static_cast<int>(std::ceil(left)));
    if (caption) {
        std::string text =
            paid ? Caption("video_reward_earned", "Reward earned!") : Caption("video_reward_in", "Reward in {0} s");
        // A caption without the placeholder, such as the earned one or a translation that leaves
        // it out, stays as it is.
        if (const auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(static_cast<int>(std::ceil(left))));
        caption->text = text;
    }
    if (showcase) {
        // A slow bob and breath, so the "video" moves.
        const float phase = static_cast<float>(length - left) * 2.4f;
        // The scale swings between 0.96 and 1.04, about once in 2.6 s; the height swings between
        // 96 and 144 at half that rate. The phase follows the time counted down, so the movement
        // stops when the reward is earned.
        showcase->transform.localScale = Vector3{1, 1, 1} * (1 + 0.04f * std::sin(phase));
        showcase->GetComponent<RectTransform>()->anchoredPosition = {0, 120 + 24 * std::sin(phase * 0.5f)};
    }
}

void DesktopAdView::OnCloseBtnClick() {
    if (closed) return;
    // Set first, so that a further press cannot report the closing twice.
    closed = true;
    if (onClosed) onClosed();
    GameObject::Destroy(gameObject());
}

void DesktopAdView::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    // Adds the seconds left and whether the reward was earned to what the base component
    // describes.
    out["remaining"] = left;
    out["earned"] = paid;
}
