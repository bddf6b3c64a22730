/*
 * Steers the stage camera from a text key that sums up everything the framing depends on. Update
 * builds the key each frame; when it has changed, Aim works out a new target pose, and the camera
 * glides towards the target whether or not it is new. All framing starts from home, the pose read
 * in Start. Aim also decides at which end of the free area the colour boxes stand, because that
 * decides how much room the slot has. HomeView borrows the camera for a moment without touching
 * the target.
 */
#include "menus/dressup/StageFocus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "data/Streategy.h"
#include "menus/UIController.h"
#include "menus/dressup/SecMenu.h"
#include "menus/dressup/ThirMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
// An axis-aligned rectangle with min at the lower left.
struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
};

// What the object and its active descendants draw, in world units; none when nothing shows.
std::optional<Bounds> DrawnBounds(const GameObject& object) {
    std::optional<Bounds> all;
    for (const SpriteRenderer* renderer : object.GetComponentsInChildren<SpriteRenderer>()) {
        Vector2 min, max;
        // Renderers that are switched off or fully transparent draw nothing, so they must not
        // widen the frame.
        if (!renderer->enabled() || renderer->color.a == 0 || !renderer->WorldBounds(min, max)) continue;
        // The first visible renderer seeds the bounds; starting from a zero rectangle would pull
        // the world's origin into the frame.
        if (!all) all = Bounds{min, max};
        all->min = {std::min(all->min.x, min.x), std::min(all->min.y, min.y)};
        all->max = {std::max(all->max.x, max.x), std::max(all->max.y, max.y)};
    }
    return all;
}

StageFocus::Pose PoseOf(const Camera& camera) {
    const Vector3 at = camera.gameObject()->position();
    return {{at.x, at.y}, camera.orthographicSize};
}

// A pose holds no depth, so the camera keeps its own z.
void Apply(Camera& camera, const StageFocus::Pose& pose) {
    GameObject& object = *camera.gameObject();
    object.SetPosition({pose.position.x, pose.position.y, object.position().z});
    camera.orthographicSize = pose.orthographicSize;
}

// The camera position nearest `home` on one axis that keeps [low, high] (world units) between
// the screen pixels `from` and `to`, with `centre` the screen's middle.
float Fit(float home, float low, float high, float from, float to, float centre, float pixelsPerUnit) {
    // With low 2, high 4, pixels 100 to 700, centre 400 and 100 pixels per unit, least is 4 - 3 =
    // 1 and most is 2 + 3 = 5, so a home of 0 moves to 1. A range of 0 to 8 is too long: least 5
    // exceeds most 3, and the midpoint 4 centres it between the two pixels.
    const float least = high - (to - centre) / pixelsPerUnit, most = low - (from - centre) / pixelsPerUnit;
    return least <= most ? std::clamp(home, least, most) : (least + most) / 2;
}

ThirMenu* ThirdLevel(const UIController& ui) {
    const ::SecMenu* second = ui.SecMenu.Get();
    GameObject* content = second ? second->ChildMenu.Get() : nullptr;
    return content ? content->GetComponent<ThirMenu>() : nullptr;
}

// The colour box the chosen prop of the open category shows; none without colours.
const RectTransform* ChosenPropsBox(const UIController& ui) {
    const ThirMenu* third = ThirdLevel(ui);
    if (!third || !ui.PropIdentity) return nullptr;
    auto prop = std::dynamic_pointer_cast<UnitModel>(Streategy::SelectProp(ui.CategoryCode(), ui.PropIdentity->Id));
    // BoxFor needs somewhere to report a width; only the box itself matters here, as Aim reserves
    // its height.
    float width = 0;
    const GameObject* box = prop ? third->BoxFor(*prop, width) : nullptr;
    return box ? box->GetComponent<RectTransform>() : nullptr;
}

GameObject* CurrentBody() { return BodyController::Instance ? BodyController::Instance->Body.Get() : nullptr; }
}

// The pose is saved before the camera moves. A camera without a StageFocus simply stays where it
// is.
StageFocus::HomeView::HomeView(Camera& camera) : camera(camera), kept(PoseOf(camera)) {
    if (const auto* focus = camera.GetComponent<StageFocus>()) Apply(camera, focus->Home());
}

// Puts back the pose of the interrupted glide, so the next Update carries on as if nothing had
// happened.
StageFocus::HomeView::~HomeView() { Apply(camera, kept); }

// Home is read once, so the camera must stand in its resting pose by now. With target equal to it,
// the camera stays still until Aim picks another target.
void StageFocus::Start() {
    if (const Camera* camera = GetComponent<Camera>()) home = target = PoseOf(*camera);
}

// A key beginning with "home" means there is nothing to frame, and Aim tests for that prefix. The
// screen size is in both forms, so a resize aims again even with the menus folded. The body's
// instance ID and the chosen prop are included because either one changes what is drawn in the
// slot.
std::string StageFocus::FocusKey() const {
    const UIController* ui = UIController::Instance;
    const GameObject* body = CurrentBody();
    const std::string screen = std::to_string(Screen::width) + "x" + std::to_string(Screen::height);
    if (!ui || !body || !ui->SecThirdMenuIsExpanding || ui->IsFullScreenMode || !ui->MenuSlot(*body)) return "home " + screen;
    return ui->CategoryCode() + " " + std::to_string(body->GetInstanceID()) + " " +
           (ui->PropIdentity ? ui->PropIdentity->Id : "") + " " + screen;
}

void StageFocus::Update() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    // A body being dragged is not chased.
    const UIController* ui = UIController::Instance;
    const std::string key = FocusKey();
    // The key is stored only when the camera is really aimed. A change during a drag therefore
    // stays pending and takes effect in the first frame after the drag ends.
    if (key != aimedFor && !(ui && ui->InteractorId != 0)) {
        aimedFor = key;
        Aim();
    }
    Pose now = PoseOf(*camera);
    // The exponential makes the glide independent of the frame rate. At a rate of 10, one frame of
    // 0.1 s covers about 63% of the way, and two frames of 0.05 s cover about 39% of what is left
    // each time, which comes to the same 63%.
    const float step = 1 - std::exp(-GlideRate * Time::deltaTime);
    // The last tiny distance is jumped, since an exponential glide would never quite arrive.
    const auto glide = [step](float from, float to) { return std::abs(to - from) < 1e-4f ? to : from + (to - from) * step; };
    now.position = {glide(now.position.x, target.position.x), glide(now.position.y, target.position.y)};
    now.orthographicSize = glide(now.orthographicSize, target.orthographicSize);
    Apply(*camera, now);
}

void StageFocus::Aim() {
    // Set first, so that each early return below sends the camera home.
    target = home;
    const UIController* ui = UIController::Instance;
    const GameObject* body = CurrentBody();
    const GameObject* slot = ui && body ? ui->MenuSlot(*body) : nullptr;
    const RectTransform* free = FreeArea.Get();
    if (aimedFor.starts_with("home") || !slot || !free || Screen::height <= 0) return;
    // An empty slot frames the whole doll.
    std::optional<Bounds> framed = DrawnBounds(*slot);
    if (!framed) framed = DrawnBounds(*body);
    if (!framed) return;

    // Aimed on a change only, before the frame lays the screen out: lay it out now.
    Canvas::LayoutAll();
    const ScreenRect area = free->ScreenBounds();
    const float unit = free->localToScreen().a;  // screen pixels per reference unit
    const RectTransform* box = ChosenPropsBox(*ui);
    // Without a box the band is 0, and the slot may use the full height less the margins.
    const float band = box ? box->size().y * unit : 0, margin = Margin * unit;
    const Vector2 centre{Screen::width / 2.0f, Screen::height / 2.0f};
    // An orthographic camera shows twice its size in world units from bottom to top: a height of
    // 1080 pixels and a size of 5 give 108 pixels per unit.
    const float homePixels = Screen::height / (2 * home.orthographicSize);

    // The box stands at whichever end of the free area lets the slot show larger, then nearer home.
    struct Choice {
        Pose pose;
        float zoom;
        bool onTop;
    };
    std::optional<Choice> best;
    for (const bool onTop : {false, true}) {
        // With an area from 0 to 1000, a band of 200 and a margin of 24, a box at the bottom
        // leaves the slot 224 to 976, and a box at the top leaves it 24 to 776.
        const float bottom = area.y + (onTop ? 0 : band) + margin, top = area.y + area.height - (onTop ? band : 0) - margin;
        const float left = area.x + margin, right = area.x + area.width - margin;
        const Vector2 size = framed->size() * homePixels;
        // A slot of 600 by 1200 pixels in a room of 900 by 752 gives min(1.5, 0.63, 1) = 0.63. The
        // cap of 1 keeps the camera from going closer than home. Where MinZoom is reached the slot
        // may still be too large, and Fit then centres it. Sizes below one pixel count as one,
        // which avoids a division by zero.
        const float zoom = std::clamp(
            std::min({(right - left) / std::max(size.x, 1.0f), (top - bottom) / std::max(size.y, 1.0f), 1.0f}), MinZoom, 1.0f);
        const float pixels = homePixels * zoom;
        const Pose pose{{Fit(home.position.x, framed->min.x, framed->max.x, left, right, centre.x, pixels),
                         Fit(home.position.y, framed->min.y, framed->max.y, bottom, top, centre.y, pixels)},
                        home.orthographicSize / zoom};
        // The tolerances keep rounding noise from deciding. On a real tie, as when there is no box
        // and both ends give the same room, the first choice, the bottom, stays.
        const float moved = (pose.position - home.position).Length();
        if (!best || zoom > best->zoom + 1e-3f ||
            (std::abs(zoom - best->zoom) <= 1e-3f && moved < (best->pose.position - home.position).Length() - 1e-3f))
            best = Choice{pose, zoom, onTop};
    }
    target = best->pose;
    // Boxes are moved only when the end changes. As boxesOnTop starts out false, they have to be
    // laid out at the bottom to begin with.
    if (box && best->onTop != boxesOnTop) PlaceColorBoxes(best->onTop);
}

// Moves every child of the free area, not just the box in use, so a box opened later already
// stands at the right end.
void StageFocus::PlaceColorBoxes(bool onTop) {
    boxesOnTop = onTop;
    GameObject* area = FreeArea ? FreeArea->gameObject() : nullptr;
    if (!area) return;
    const float end = onTop ? 1.0f : 0.0f;
    for (const auto& child : area->childList())
        if (auto* rect = child->GetComponent<RectTransform>()) {
            // With anchors and pivot on the same edge and no offset, a box lies flush with that
            // edge whatever its height.
            rect->anchorMin.y = rect->anchorMax.y = rect->pivot.y = end;
            rect->anchoredPosition.y = 0;
        }
}

void StageFocus::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    // Each pose is written as x, y and orthographic size.
    out["Home"] = {home.position.x, home.position.y, home.orthographicSize};
    out["Target"] = {target.position.x, target.position.y, target.orthographicSize};
    out["BoxesOnTop"] = boxesOnTop;
}
