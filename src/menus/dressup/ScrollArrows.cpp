/*
 * Makes a row that is wider than its view reachable by arrows. Each Update compares the two
 * widths, shows or hides the arrows, brings a newly chosen swatch into sight and moves the content
 * towards `target`, which Page and KeepWhole set through GlideTo. The content's x is 0 at the
 * row's start and falls below 0 as the row scrolls on.
 */
#include "menus/dressup/ScrollArrows.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "menus/dressup/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr float Settled = 0.5f;  // reference units

// The width the rectangle is laid out at, from its anchors and size: the arrows decide before
// the next layout, which a frame that is not drawn never runs.
float WidthOf(const RectTransform& rect) {
    const GameObject* parent = rect.gameObject()->parent();
    const auto* outer = parent ? parent->GetComponent<RectTransform>() : nullptr;
    const float span = rect.anchorMax.x - rect.anchorMin.x;
    // Only a stretched rectangle needs its parent's width: one that fills a 300 unit parent with a
    // sizeDelta of -20 is 280 wide.
    return (outer && span != 0 ? WidthOf(*outer) * span : 0) + rect.sizeDelta.x;
}
}

void ScrollArrows::Start() {
    // Taken before the arrows first narrow the view, since ShowArrows works out both widths from
    // it.
    if (auto* rect = View ? View->GetComponent<RectTransform>() : nullptr) fullInset = -rect->sizeDelta.x;
    ShowArrows(false);
}

float ScrollArrows::ViewWidth() const {
    const RectTransform* view = View ? View->viewport.Get() : nullptr;
    return view ? WidthOf(*view) : 0;
}

const HorizontalLayoutGroup* ScrollArrows::Row() const {
    const RectTransform* content = View ? View->content.Get() : nullptr;
    return content ? content->GetComponent<HorizontalLayoutGroup>() : nullptr;
}

float ScrollArrows::ContentWidth() const {
    const HorizontalLayoutGroup* row = Row();
    return row ? row->PreferredSize().x : 0;
}

float ScrollArrows::Pitch() const {
    const HorizontalLayoutGroup* row = Row();
    const GameObject* content = row ? row->gameObject() : nullptr;
    if (!content || content->childCount() == 0) return 0;
    const auto* cell = content->GetChild(0)->GetComponent<RectTransform>();
    return (cell ? cell->sizeDelta.x : 0) + row->spacing;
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

// A 280 unit view on 460 units of content allows -180 to 0. The inner min makes the lower bound 0
// for content that fits, as clamp needs its bounds in order.
void ScrollArrows::GlideTo(float x) { target = std::clamp(x, std::min(0.0f, ViewWidth() - ContentWidth()), 0.0f); }

void ScrollArrows::Page(int direction) {
    const float pitch = Pitch();
    if (!View || pitch <= 0) return;
    // With a 92 unit pitch, 280 units hold 3 whole swatches, so a step forward from 0 aims at -276
    // and GlideTo stops it at the row's end. At least one swatch is paged even in a narrower view.
    const float fits = std::max(1.0f, std::floor(ViewWidth() / pitch));
    const float first = std::round(-View->contentPosition().x / pitch);
    GlideTo(-(first + static_cast<float>(direction) * fits) * pitch);
    MenuSounds::Play("effect_button");
}

void ScrollArrows::KeepWhole(const Toggle& chosen) {
    const HorizontalLayoutGroup* row = Row();
    const GameObject* cell = chosen.gameObject()->parent();
    const auto* rect = cell ? cell->GetComponent<RectTransform>() : nullptr;
    if (!row || !rect) return;
    const float left = row->padding.left + static_cast<float>(cell->GetSiblingIndex()) * Pitch();
    const float right = left + rect->sizeDelta.x, shownFrom = -View->contentPosition().x;
    if (left < shownFrom) GlideTo(-left);
    else if (right > shownFrom + ViewWidth()) GlideTo(ViewWidth() - right);
}

void ScrollArrows::Update() {
    ScrollRect* view = View.Get();
    if (!view) return;
    const float width = ViewWidth(), content = ContentWidth();
    // The room the arrows take is added back, so the test uses the full width either way and the
    // arrows cannot switch themselves on and off in turn.
    const bool overflows = content > width + (arrowsShown ? 2 * ArrowRoom : 0) + Settled;
    if (overflows != arrowsShown) ShowArrows(overflows);
    const float x = view->contentPosition().x;
    if (arrowsShown) {
        if (Back) Back->SetActive(x < -Settled);
        if (Forward) Forward->SetActive(x + content > ViewWidth() + Settled);
    }

    Toggle* chosen = nullptr;
    if (const HorizontalLayoutGroup* row = Row())
        for (Toggle* toggle : row->gameObject()->GetComponentsInChildren<Toggle>())
            if (toggle->isOn()) chosen = toggle;
    // Only a change of choice moves the row, so the player can scroll the chosen swatch out of
    // sight afterwards.
    if (chosen && chosen != lastChosen.Get()) KeepWhole(*chosen);
    lastChosen = chosen;

    if (view->isDragging()) target.reset();
    if (!target) return;
    const float step = std::clamp(GlideSpeed * Time::deltaTime, 0.0f, 1.0f);
    // Each step covers a share of the remaining way, so the last half unit is jumped; otherwise
    // the glide would only creep closer.
    const float next = std::abs(*target - x) < Settled ? *target : x + (*target - x) * step;
    view->StopMovement();
    view->SetContentPosition({next, view->contentPosition().y});
    if (next == *target) target.reset();
}

void ScrollArrows::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["arrowsShown"] = arrowsShown;
    out["gliding"] = target.has_value();
}
