/*
 * Measures how much of one slot stays visible on its body by drawing pieces one at a time into a
 * small off-screen target. Measure first finds the bounds of the slot's drawn pieces and fits the
 * target to them. It then walks the draw order, turns each relevant piece into a pixel mask
 * through Masker, and tracks which slot pixels are drawn and which still show. The share shown and
 * the list of covering slots come from those counts.
 */
#include "character/SlotCover.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

namespace {
constexpr int Resolution = 64;          // pixels along the slot's longer side
constexpr Color Key{255, 0, 255, 255};  // the ground the pieces are drawn on; no piece is this magenta
constexpr float CoveringShare = 0.25f;

bool Draws(const SpriteRenderer& renderer) { return renderer.enabled() && renderer.sprite && renderer.color.a > 0; }

// The body's slot (a child of one of its slot groups) that holds the object; null for none.
GameObject* SlotHolding(const GameObject& body, GameObject* object) {
    // Climbs until the object's grandparent is the body; a renderer below a slot thus yields the
    // slot, and one placed directly under the body yields null.
    for (; object && object->parent(); object = object->parent())
        if (object->parent()->parent() == &body) return object;
    return nullptr;
}

// An object counts as within itself.
bool Within(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

// The pixels one renderer draws in the target, row by row from the top.
class Masker {
public:
    Masker(int width, int height, const Affine2D& toTarget)
        : width(width), height(height), toTarget(toTarget), target(width, height), read(width, height) {}

    // One target serves every piece, so it is refilled with the key colour each time; otherwise
    // earlier pieces would show up in this mask.
    std::vector<bool> Mask(const SpriteRenderer& renderer) {
        Graphics::SetTarget(&target);
        Graphics::Fill({0, 0, static_cast<float>(width), static_cast<float>(height)}, Key);
        renderer.Draw(toTarget);
        // Drawing must be directed away from the mask target again before anything else is drawn.
        Graphics::SetTarget(nullptr);
        read.ReadPixels(target);
        std::vector<bool> mask(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Color c = read.GetPixel(x, y);
                // Faint shading over the slot does not hide it.
                mask[static_cast<std::size_t>(y) * width + x] = std::abs(c.r - Key.r) + c.g + std::abs(c.b - Key.b) > 96;
            }
        return mask;
    }

private:
    int width, height;
    Affine2D toTarget;
    RenderTexture target;
    Texture2D read;
};
}

SlotCover SlotCover::Measure(const GameObject& body, const GameObject& slot) {
    const std::vector<SpriteRenderer*> order = SortingGroup::DrawOrder();
    Vector2 low{}, high{};
    bool any = false;
    for (const SpriteRenderer* renderer : order) {
        Vector2 min, max;
        // Only pieces that really draw may widen the box; a hidden one would waste the target's
        // few pixels on empty space.
        if (!Within(renderer->gameObject(), slot) || !Draws(*renderer) || !renderer->WorldBounds(min, max)) continue;
        low = any ? Vector2{std::min(low.x, min.x), std::min(low.y, min.y)} : min;
        high = any ? Vector2{std::max(high.x, max.x), std::max(high.y, max.y)} : max;
        any = true;
    }
    const Vector2 size = high - low;
    // With nothing drawn, a flat box or no renderer, the default result stands; this also keeps
    // the division below from dividing by zero.
    if (!any || size.x <= 0 || size.y <= 0 || !Graphics::renderer()) return {};

    const float scale = Resolution / std::max(size.x, size.y);
    const int width = std::max(1, static_cast<int>(std::ceil(size.x * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.y * scale)));
    // Moves the box's low corner to the target's origin. For a slot 2 by 4 units, scale is 64 / 4
    // = 16 and the target is 32 by 64 pixels.
    Masker masker(width, height, {scale, 0, 0, scale, -low.x * scale, -low.y * scale});

    // Back to front from the slot's first piece: the slot's pieces show, the body's later ones hide.
    std::vector<bool> own(static_cast<std::size_t>(width) * height), shows(own.size());
    std::map<GameObject*, int> hiddenBy;
    std::vector<GameObject*> overs;
    bool started = false;
    for (const SpriteRenderer* renderer : order) {
        GameObject* object = renderer->gameObject();
        const bool ofSlot = Within(object, slot);
        // Pieces drawn before the slot's first one lie behind it and cannot hide it, so they are
        // skipped.
        started = started || (ofSlot && Draws(*renderer));
        if (!started || !Draws(*renderer) || !Within(object, body)) continue;
        Vector2 min, max;
        // A piece that only touches the edge of the box or lies outside it cannot change a pixel,
        // so the costly draw and read-back are spared.
        if (!renderer->WorldBounds(min, max) || max.x <= low.x || max.y <= low.y || min.x >= high.x || min.y >= high.y) continue;
        const std::vector<bool> mask = masker.Mask(*renderer);
        // A piece that belongs to no slot still hides pixels and lowers the share shown, but has
        // no slot to list.
        GameObject* over = ofSlot ? nullptr : SlotHolding(body, object);
        int hidden = 0;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (!mask[i]) continue;
            if (ofSlot) {
                // A later piece of the slot can make a hidden pixel show again; own is never
                // cleared, so it remains the full drawn area.
                own[i] = shows[i] = true;
            } else if (shows[i]) {
                // Once hidden, a pixel is not counted again for pieces further forward, so where
                // two overlap the rear one gets the credit.
                shows[i] = false;
                ++hidden;
            }
        }
        if (!over || hidden == 0) continue;
        // Pieces of the same slot add up, so several small layers can reach the threshold
        // together.
        hiddenBy[over] += hidden;
        if (std::find(overs.begin(), overs.end(), over) == overs.end()) overs.push_back(over);
    }

    const auto drawn = static_cast<float>(std::count(own.begin(), own.end(), true));
    // The pieces may have bounds and yet draw too faintly to pass the mask; the early return
    // avoids dividing by zero.
    if (drawn == 0) return {};
    SlotCover cover;
    cover.shown = static_cast<float>(std::count(shows.begin(), shows.end(), true)) / drawn;
    // With 1000 drawn pixels, a slot must hide at least 250 to be listed. Walking overs rather
    // than the map, which is ordered by pointer, keeps the back-to-front order.
    for (GameObject* over : overs)
        if (hiddenBy[over] >= CoveringShare * drawn) cover.covering.push_back(over);
    return cover;
}
