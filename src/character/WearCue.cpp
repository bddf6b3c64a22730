/*
 * Draws a short effect over a worn piece from objects of its own, and reads the piece without
 * changing it. Show() ends the cue before, places the sparkles and, if too little of the piece is
 * in sight, adds ghost copies of its renderers. Update() then drives both from the cue's age and
 * calls Finish() when the longer part is over. The file-wide `running` reference ties these
 * together, so whichever cue is current can be ended from anywhere.
 */
#include "character/WearCue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <nlohmann/json.hpp>

#include "character/SlotCover.h"
#include "character/models/PropAssets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace {
Ref<WearCue> running;

// Where the sparkles stand on the piece (fractions of its bounds) and when each starts.
struct Spot {
    Vector2 at;
    float delay;
};
constexpr Spot Spots[] = {{{0.22f, 0.78f}, 0}, {{0.8f, 0.62f}, 0.1f}, {{0.3f, 0.28f}, 0.2f}, {{0.72f, 0.18f}, 0.3f}};
// The last sparkle starts at 0.3 s and ends at 0.7 s, exactly SparkleSeconds. A longer twinkle or
// delay needs a longer cue, or it is cut off.
constexpr float TwinkleSeconds = 0.4f;
constexpr float GhostOpacity = 0.75f;    // the hidden piece at its clearest through the cover
constexpr int GhostOrder = 800;          // above the bodies, under the sparkles
constexpr int SparkleOrder = 900;        // under a held body's frame
constexpr float SparkleArtSize = 0.64f;  // world units of the sparkle picture at scale 1

// Joins the world boxes of the renderers that can be seen. Disabled, fully transparent and
// boundless ones are skipped; with none left the result is empty and Show() starts no cue.
std::optional<std::pair<Vector2, Vector2>> Bounds(const GameObject& slot) {
    std::optional<std::pair<Vector2, Vector2>> all;
    for (const SpriteRenderer* renderer : slot.GetComponentsInChildren<SpriteRenderer>()) {
        Vector2 min, max;
        if (!renderer->enabled() || renderer->color.a == 0 || !renderer->WorldBounds(min, max)) continue;
        // The first box seeds both corners, so the origin is not drawn into the union.
        if (!all) all.emplace(min, max);
        all->first = {std::min(all->first.x, min.x), std::min(all->first.y, min.y)};
        all->second = {std::max(all->second.x, max.x), std::max(all->second.y, max.y)};
    }
    return all;
}
}

void WearCue::Show(GameObject& body, GameObject& slot) {
    // Comes before the bounds check, so the old cue ends even when the new slot has nothing to
    // show.
    Finish();
    const auto bounds = Bounds(slot);
    if (!bounds) return;
    GameObject* object = GameObject::Create("WearCue");
    WearCue* cue = object->AddComponent<WearCue>();
    running = cue;

    const auto [min, max] = *bounds;
    const Vector2 size = max - min;
    // Small pieces get small sparkles.
    const float sparkleSize = std::clamp(0.3f * std::max(size.x, size.y), 0.35f, 0.8f);
    for (const Spot& spot : Spots) {
        GameObject* star = GameObject::Create("Sparkle", object);
        star->SetPosition({min.x + size.x * spot.at.x, min.y + size.y * spot.at.y, 0});
        star->transform.localScale = {0, 0, 1};
        auto* renderer = star->AddComponent<SpriteRenderer>();
        renderer->sprite = PropAssets::LoadSprite("UI/Menus/WearSparkle");
        renderer->sortingLayerName = "Front";
        renderer->sortingOrder = SparkleOrder;
        // Turns a size in world units into a scale: 0.8 / 0.64 = 1.25.
        cue->sparkles.push_back({star, spot.delay, sparkleSize / SparkleArtSize});
    }

    const SlotCover cover = SlotCover::Measure(body, slot);
    cue->shown = cover.shown;
    // From a quarter in sight upwards there are only sparkles. The empty ghost list also makes
    // Update() end the cue sooner.
    if (cover.shown >= HiddenShare) return;
    for (GameObject* over : cover.covering) cue->covering.push_back(over->name);
    int order = GhostOrder;
    const auto pieces = slot.GetComponentsInChildren<SpriteRenderer>();
    // Walks the overall draw order instead of the slot's own list, so the copies get 800, 801 and
    // so on in the order their sources are drawn and overlap the same way.
    for (SpriteRenderer* source : SortingGroup::DrawOrder()) {
        if (std::find(pieces.begin(), pieces.end(), source) == pieces.end()) continue;
        auto* copy = GameObject::Create("Ghost", object)->AddComponent<SpriteRenderer>();
        copy->sortingLayerName = "Front";
        copy->sortingOrder = order++;
        cue->ghosts.push_back({source, copy});
    }
}

void WearCue::Finish() {
    if (WearCue* cue = running.Get()) {
        // Gone from this frame's pictures already, though destroyed after it.
        cue->gameObject()->SetActive(false);
        GameObject::Destroy(cue->gameObject());
    }
    running = nullptr;
}

void WearCue::Update() {
    age += Time::deltaTime;
    for (const Sparkle& sparkle : sparkles) {
        GameObject* star = sparkle.star.Get();
        if (!star) continue;
        const float t = std::clamp((age - sparkle.delay) / TwinkleSeconds, 0.0f, 1.0f);
        // Half a sine wave: nothing at t = 0, full size at 0.5, nothing again at 1.
        const float scale = sparkle.size * std::sin(std::numbers::pi_v<float> * t);
        star->transform.localScale = {scale, scale, 1};
        star->transform.localRotation = 90 * t;
    }
    // The hidden piece shows through twice, each time coming and going softly.
    const float pulse = std::sin(2 * std::numbers::pi_v<float> * std::min(age, ShowThroughSeconds) / ShowThroughSeconds);
    for (const Ghost& ghost : ghosts) {
        const SpriteRenderer* source = ghost.source.Get();
        SpriteRenderer* copy = ghost.copy.Get();
        if (!copy) continue;
        copy->SetEnabled(source && source->enabled() && source->gameObject()->activeInHierarchy());
        if (!source) continue;
        // Where the piece is now: a body dragged meanwhile takes its ghost along.
        const Affine2D world = source->gameObject()->WorldMatrix();
        Transform& at = copy->gameObject()->transform;
        // World values go into local fields, which fits only while the cue object itself stays
        // unmoved, unturned and unscaled.
        at.localPosition = {world.tx, world.ty, 0};
        at.localRotation = world.RotationDegrees();
        const Vector2 scale = world.Scale();
        at.localScale = {scale.x, scale.y, 1};
        copy->sprite = source->sprite;
        copy->color = source->color;
        // Squaring keeps the second half of the wave positive. An opaque source (255) reaches 191
        // at a peak.
        copy->color.a = static_cast<std::uint8_t>(std::lround(source->color.a * GhostOpacity * pulse * pulse));
    }
    if (age >= (ghosts.empty() ? SparkleSeconds : std::max(SparkleSeconds, ShowThroughSeconds))) Finish();
}

void WearCue::OnDestroy() {
    // A finished cue is destroyed late, when Show() may already have stored its successor; the
    // test keeps that one in place.
    if (running == this) running = nullptr;
}

void WearCue::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Shown"] = shown;
    out["Covering"] = covering;
    out["Age"] = age;
}
