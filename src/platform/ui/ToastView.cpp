/*
 * Builds a canvas with a plate and a label, then mirrors the front of a toast queue onto them each
 * frame. Update advances the queue, switches the plate on or off, has Place choose an anchor when
 * a new toast comes up, and sets the text and opacity.
 */
#include "platform/ui/ToastView.h"

#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr Color PlateColor{32, 28, 36, 210};
constexpr Color TextColor = Color::White();

// The fraction must lie in 0 to 1, as ToastQueue::Current clamps it, or the result would not fit a
// byte; 210 at 0.5 gives 105.
std::uint8_t Faded(std::uint8_t alpha, float fraction) { return static_cast<std::uint8_t>(std::lround(alpha * fraction)); }
}  // namespace

ToastView* ToastView::Create(ToastQueue& queue, PressedAt pressedAt) {
    GameObject* root = GameObject::Create("Toasts");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 30000;

    GameObject* plateObject = GameObject::Create("Plate", root);
    auto* plateRect = plateObject->AddComponent<RectTransform>();
    plateRect->anchorMin = plateRect->anchorMax = {0.5f, LowAnchor};
    plateRect->sizeDelta = {920, 150};
    auto* plate = plateObject->AddComponent<Image>();
    plate->color = PlateColor;
    // The plate and its label take no pointer hits, so controls beneath them stay usable.
    plate->raycastTarget = false;

    GameObject* textObject = GameObject::Create("Text", plateObject);
    auto* textRect = textObject->AddComponent<RectTransform>();
    textRect->Stretch();
    auto* label = textObject->AddComponent<Text>();
    label->fontSize = 44;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = TextColor;
    label->raycastTarget = false;
    plateObject->SetActive(false);

    // Sits on the root, since Update switches the plate's object off and must be able to switch it
    // on again.
    auto* view = root->AddComponent<ToastView>();
    // The queue is borrowed and must outlive the view.
    view->queue = &queue;
    view->pressedAt = std::move(pressedAt);
    view->plate = plate;
    view->label = label;
    return view;
}

void ToastView::Place() {
    auto* rect = plate->rectTransform();
    rect->anchorMin = rect->anchorMax = {0.5f, LowAnchor};
    if (!pressedAt) return;
    const ScreenRect low = rect->ScreenBounds();
    // A control pressed just above or below the plate is covered by it too.
    const Vector2 press = pressedAt();
    // The band is three plate heights tall: for bounds at y 200 with height 150 it runs from 50 to
    // 500. Sideways it is not widened.
    const bool covers =
        press.x >= low.x && press.x <= low.x + low.width && press.y >= low.y - low.height && press.y <= low.y + 2 * low.height;
    if (covers) rect->anchorMin = rect->anchorMax = {0.5f, HighAnchor};
}

void ToastView::Update() {
    if (!queue || !plate || !label) return;
    queue->Advance(Time::deltaTime);
    auto shown = queue->Current();
    plate->gameObject()->SetActive(shown.has_value());
    if (!shown) {
        // Makes the next toast choose its place anew, even if it repeats the last text.
        shownBefore = false;
        return;
    }
    // Each toast finds its place when it comes up, and keeps it while it fades.
    if (!shownBefore || shown->text != placedFor) {
        placedFor = shown->text;
        Place();
    }
    shownBefore = true;
    label->text = shown->text;
    // Computed from the constant colours, not the current ones, so the fade does not compound over
    // frames.
    plate->color.a = Faded(PlateColor.a, shown->alpha);
    label->color.a = Faded(TextColor.a, shown->alpha);
}
