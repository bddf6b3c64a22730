/*
 * Lays out, draws and hit-tests the object trees of the enabled canvases, whose shared list lives
 * in UiState. Layout walks each tree from the top, because a child is placed by its parent's size,
 * pivot and screen matrix. Drawing goes from the lowest canvas up and from parent to child, while
 * RaycastAll returns its hits in the reverse order, topmost first.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/io/Application.h"
#include "platform/render/Graphics.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiState.h"

namespace {
std::vector<Canvas*>& Enabled() { return UiState::Get().canvases; }

void LayOutChildren(GameObject& parent, Vector2 size, Vector2 pivot, const Affine2D& toScreen) {
    // The group runs before any child is laid out, and a child's fitter just before that child, so
    // what they set counts in the same pass.
    if (auto* group = parent.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange(size);
    for (auto& child : parent.childList()) {
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            if (auto* fitter = child->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit(*rt);
            rt->LayOut(size, pivot, toScreen);
            LayOutChildren(*child, rt->size(), rt->pivot, rt->localToScreen());
        } else {
            // A child without a rectangle passes its parent's size and pivot on and adds only its
            // own matrix.
            LayOutChildren(*child, size, pivot, toScreen * child->transform.LocalMatrix());
        }
    }
}

RectMask2D* ActiveMask(const GameObject& object) {
    auto* mask = object.GetComponent<RectMask2D>();
    // The RectTransform is required because callers use its ScreenBounds without a null check.
    return mask && mask->enabled() && object.GetComponent<RectTransform>() ? mask : nullptr;
}

void DrawTree(const GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) graphic->Draw();
    // The object's own graphics are already drawn, so the clip affects only its children. Push and
    // pop must stay paired, or the clip would leak onto later siblings.
    const bool masked = ActiveMask(object);
    if (masked) Graphics::PushClip(object.GetComponent<RectTransform>()->ScreenBounds());
    for (auto& child : object.childList()) DrawTree(*child);
    if (masked) Graphics::PopClip();
}

void HitTree(const GameObject& object, Vector2 screen, std::vector<Graphic*>& hits) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) continue;
        if (auto* rt = graphic->rectTransform(); rt && rt->ContainsScreenPoint(screen)) hits.push_back(graphic);
    }
    // Nothing outside a mask can be hit through it.
    if (ActiveMask(object) && !object.GetComponent<RectTransform>()->ScreenBounds().Contains(screen)) return;
    for (auto& child : object.childList()) HitTree(*child, screen, hits);
}
}

void Canvas::OnEnable() { Enabled().push_back(this); }
void Canvas::OnDisable() { std::erase(Enabled(), this); }

float Canvas::scaleFactor() const {
    // The two ratios are blended as logarithms, so doubling and halving weigh the same. With a
    // screen 2 times the reference width and 8 times its height, the logs are 1 and 3; a match of
    // 0.5 gives 2, so the scale is 4.
    const float byWidth = std::log2(Screen::width / referenceResolution.x);
    const float byHeight = std::log2(Screen::height / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

std::vector<Canvas*> Canvas::Ordered() {
    auto canvases = Enabled();
    // The stable sort keeps canvases of equal order as they were enabled, the later one on top. It
    // sorts a copy, so the shared list keeps its enabling order.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void Canvas::Layout() {
    const float scale = scaleFactor();
    // The size is in canvas units: 1920 pixels at a scale of 2 make 960.
    const Vector2 size{Screen::width / scale, Screen::height / scale};
    auto* rt = GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    // The origin sits at the pivot: 0.5 on a 1920-pixel width puts it at 960.
    const Affine2D toScreen{scale, 0, 0, scale, Screen::width * pivot.x, Screen::height * pivot.y};
    if (!rt) {
        LayOutChildren(*gameObject(), size, pivot, toScreen);
        return;
    }
    // The canvas's own rectangle is the whole screen.
    rt->Stretch();
    rt->LayOut(size, pivot, toScreen);
    LayOutChildren(*gameObject(), size, pivot, rt->localToScreen());
}

void Canvas::LayoutAll() {
    for (Canvas* canvas : Ordered()) canvas->Layout();
}

void Canvas::DrawAll(bool behindTheWorld) {
    for (Canvas* canvas : Ordered())
        if (canvas->behindWorld == behindTheWorld) DrawTree(*canvas->gameObject());
}

std::vector<Graphic*> Canvas::RaycastAll(Vector2 screen, bool behindTheWorld) {
    std::vector<Graphic*> all;
    auto canvases = Ordered();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->behindWorld != behindTheWorld) continue;
        std::vector<Graphic*> hits;
        HitTree(*(*it)->gameObject(), screen, hits);
        // HitTree collects in drawing order, so each canvas's hits are added backwards to put the
        // front one first.
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

void Canvas::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["sortingOrder"] = sortingOrder;
    out["behindWorld"] = behindWorld;
    out["scaleFactor"] = scaleFactor();
}
