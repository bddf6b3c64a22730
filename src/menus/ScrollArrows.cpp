/*
 * Pages a horizontal row with back and forward arrows and scrolls a newly chosen toggle fully into
 * sight. Page and KeepWhole only set a target position; Update does the moving and drops the
 * target on a drag, on arrival or at an end of the row. Start has to run first, because ShowArrows
 * derives the view's width from the inset saved there.
 */
#include "menus/ScrollArrows.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "menus/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr float Settled = 0.5f;  // reference units
}

void ScrollArrows::Start() {
    if (auto* rect = View ? View->GetComponent<RectTransform>() : nullptr) fullInset = -rect->sizeDelta.x;
    ShowArrows(false);
}

float ScrollArrows::ViewWidth() const {
    const RectTransform* view = View ? View->viewport.Get() : nullptr;
    return view ? view->size().x : 0;
}

float ScrollArrows::ContentWidth() const {
    const RectTransform* content = View ? View->content.Get() : nullptr;
    return content ? content->size().x : 0;
}

float ScrollArrows::Pitch() const {
    const RectTransform* content = View ? View->content.Get() : nullptr;
    if (!content || content->gameObject()->childCount() == 0) return 0;
    const auto* cell = content->gameObject()->GetChild(0)->GetComponent<RectTransform>();
    const auto* row = content->GetComponent<HorizontalLayoutGroup>();
    return (cell ? cell->size().x : 0) + (row ? row->spacing : 0);
}

void ScrollArrows::ShowArrows(bool shown) {
    arrowsShown = shown;
    if (auto* rect = View ? View->GetComponent<RectTransform>() : nullptr)
        rect->sizeDelta.x = -fullInset - (shown ? 2 * ArrowRoom : 0);
    if (!shown) {
        if (Back) Back->SetActive(false);
        if (Forward) Forward->SetActive(false);
    }
}

void ScrollArrows::Page(int direction) {
    const float pitch = Pitch();
    if (!View || pitch <= 0) return;
    // With a pitch of 100, a view 350 wide and the content at -200, fits is 3 and first is 2, so
    // paging forward aims at -500. A view narrower than one cell still moves by one.
    const float fits = std::max(1.0f, std::floor(ViewWidth() / pitch));
    const float first = std::round(-View->contentPosition().x / pitch);
    target = -(first + static_cast<float>(direction) * fits) * pitch;
    MenuSounds::Play("effect_button");
}

void ScrollArrows::KeepWhole(const Toggle& chosen) {
    const auto* cell = chosen.gameObject()->parent()->GetComponent<RectTransform>();
    const RectTransform* view = View->viewport.Get();
    if (!cell || !view) return;
    const ScreenRect shown = view->ScreenBounds(), at = cell->ScreenBounds();
    // Screen bounds are in pixels but the target is in layout units. A 400-unit view drawn 800
    // pixels wide gives 2, so a cell hanging 60 pixels past the right edge moves the content 30
    // units left.
    const float pixelsPerUnit = shown.width / std::max(1.0f, view->size().x);
    const float x = View->contentPosition().x;
    if (at.x < shown.x) target = x + (shown.x - at.x) / pixelsPerUnit;
    else if (at.x + at.width > shown.x + shown.width) target = x - (at.x + at.width - shown.x - shown.width) / pixelsPerUnit;
}

void ScrollArrows::Update() {
    ScrollRect* view = View.Get();
    if (!view) return;
    const float width = ViewWidth();
    // Showing the arrows narrows the view by twice ArrowRoom, so that room is added back to
    // compare with the full width. Otherwise arrows once shown would stay up for content that
    // shrank to fit without them.
    const bool overflows = ContentWidth() > width + (arrowsShown ? 2 * ArrowRoom : 0) + Settled;
    if (overflows != arrowsShown) ShowArrows(overflows);
    const float x = view->contentPosition().x;
    if (arrowsShown) {
        if (Back) Back->SetActive(x < -Settled);
        if (Forward) Forward->SetActive(x + ContentWidth() > width + Settled);
    }

    Toggle* chosen = nullptr;
    if (GameObject* content = view->content ? view->content->gameObject() : nullptr)
        for (Toggle* toggle : content->GetComponentsInChildren<Toggle>())
            if (toggle->isOn()) chosen = toggle;
    if (chosen && chosen != lastChosen.Get()) KeepWhole(*chosen);
    // Stored even when null, so a toggle chosen again after none was on is brought into view
    // again.
    lastChosen = chosen;

    if (view->isDragging()) target.reset();
    if (!target) return;
    // The clamp keeps a long frame from carrying the content past the target.
    const float step = std::clamp(GlideSpeed * Time::deltaTime, 0.0f, 1.0f);
    const float next = std::abs(*target - x) < Settled ? *target : x + (*target - x) * step;
    view->StopMovement();
    view->SetContentPosition({next, view->contentPosition().y});
    // The view stops the glide at its ends.
    if (next == *target || view->contentPosition().x != next) target.reset();
}

void ScrollArrows::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["arrowsShown"] = arrowsShown;
    out["gliding"] = target.has_value();
}
