#include "platform/services/DesktopAdView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr Color Plum{122, 58, 96, 255};
constexpr Color Blush{255, 228, 238, 255};
constexpr Color Rose{236, 112, 155, 255};
// In front of the game, behind the toasts.
constexpr int VideoSortingOrder = 29000;

std::string Caption(const std::string& key, const std::string& english) {
    std::optional<std::string> text = DesktopAdView::Localise ? DesktopAdView::Localise(key) : std::nullopt;
    return text.value_or(english);
}

Image* Picture(GameObject* parent, const char* name, const char* sprite, Vector2 anchor, Vector2 position, Vector2 size) {
    return Widgets::Picture(parent, name, Sprite::Load(sprite), anchor, position, size);
}
}  // namespace

DesktopAdView* DesktopAdView::Create(float seconds, std::function<void()> onEarned, std::function<void()> onClosed) {
    GameObject* root = GameObject::Create("RewardedVideo");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = VideoSortingOrder;
    auto* view = root->AddComponent<DesktopAdView>();
    view->length = view->left = std::max(seconds, 0.0f);
    view->onEarned = std::move(onEarned);
    view->onClosed = std::move(onClosed);
    view->Build();
    return view;
}

void DesktopAdView::Build() {
    GameObject* root = gameObject();
    // The backdrop takes every press, so nothing behind the video can be touched.
    GameObject* backdrop = GameObject::Create("Backdrop", root);
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = Blush;

    Image* pattern = Picture(root, "Pattern", "UI/Economy/VideoPattern", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    pattern->preserveAspect = false;
    pattern->gameObject()->GetComponent<RectTransform>()->Stretch();

    showcase = Picture(root, "Showcase", "UI/Economy/VideoShowcase", {0.5f, 0.5f}, {0, 120}, {900, 900})->gameObject();
    Widgets::Label(root, "Title", {0.5f, 0.5f}, {0, -470}, {1000, 160}, 110, Plum)->text = "Lumidoll";
    caption = Widgets::Label(root, "Caption", {0.5f, 0.5f}, {0, -600}, {1000, 100}, 54, Rose);

    Picture(root, "RingPlate", "UI/Economy/VideoRingPlate", {0, 1}, {130, -130}, {170, 170});
    ring = Picture(root, "Ring", "UI/Economy/VideoRing", {0, 1}, {130, -130}, {128, 128});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Vertical;
    countdown = Widgets::Label(root, "Countdown", {0, 1}, {130, -130}, {170, 170}, 72, Plum);

    GameObject* close = GameObject::Create("CloseBtn", root);
    Widgets::Place(close, {1, 1}, {-130, -130}, {150, 150});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->sprite = Sprite::Load("UI/Economy/CloseBtn");
    closeImage->preserveAspect = true;
    auto* button = close->AddComponent<Button>();
    button->targetGraphic = closeImage;
    button->onClick.AddListener(*this, &DesktopAdView::OnCloseBtnClick);
    Update();
}

void DesktopAdView::Update() {
    if (closed) return;
    if (!paid) {
        left = std::max(0.0f, left - Time::deltaTime);
        if (left <= 0) {
            paid = true;
            if (onEarned) onEarned();
        }
    }
    if (ring) ring->fillAmount = length > 0 ? left / length : 0;
    if (countdown) countdown->text = paid ? "" : std::to_string(static_cast<int>(std::ceil(left)));
    if (caption) {
        std::string text =
            paid ? Caption("video_reward_earned", "Reward earned!") : Caption("video_reward_in", "Reward in {0} s");
        if (const auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(static_cast<int>(std::ceil(left))));
        caption->text = text;
    }
    if (showcase) {
        // A slow bob and breath, so the "video" moves.
        const float phase = static_cast<float>(length - left) * 2.4f;
        showcase->transform.localScale = Vector3{1, 1, 1} * (1 + 0.04f * std::sin(phase));
        showcase->GetComponent<RectTransform>()->anchoredPosition = {0, 120 + 24 * std::sin(phase * 0.5f)};
    }
}

void DesktopAdView::OnCloseBtnClick() {
    if (closed) return;
    closed = true;
    if (onClosed) onClosed();
    GameObject::Destroy(gameObject());
}

void DesktopAdView::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["remaining"] = left;
    out["earned"] = paid;
}
