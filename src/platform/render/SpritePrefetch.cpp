#include "platform/render/SpritePrefetch.h"

#include <algorithm>
#include <iterator>

#include "platform/render/Graphics.h"

SpritePrefetch::SpritePrefetch(std::size_t pixelsPerStep, std::size_t pixelsHeld)
    : pixelsPerStep(pixelsPerStep), pixelsHeld(pixelsHeld) {}

void SpritePrefetch::Want(std::vector<std::string> paths) {
    wanted = std::move(paths);
    next = 0;
    // Kept until the new list is gone through, so the cache keeps those wanted again.
    letGo.insert(letGo.end(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
    held.clear();
    pixels = 0;
    full = false;
}

std::size_t SpritePrefetch::Step() {
    if (!Graphics::renderer()) return 0;
    std::size_t decoded = 0;
    for (; !done(); ++next) {
        std::shared_ptr<Sprite> sprite = Sprite::Load(wanted[next]);
        if (!sprite) continue;  // logged by the load; its item shows nothing either way
        Texture2D& texture = *sprite->texture;
        const std::size_t size = static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
        const bool ready = texture.uploaded();
        if (!ready && size > pixelsPerStep) continue;  // too big for any one frame: its first draw decodes it
        if (pixels + size > pixelsHeld) {
            full = true;
            break;
        }
        bool decodedHere = !ready;
        if (!ready) {
            if (decoded + size > pixelsPerStep) break;
            texture.Native();
            decoded += size;
        } else {
            decodedHere =
                std::any_of(letGo.begin(), letGo.end(), [&](const Held& old) { return old.sprite == sprite && old.decodedHere; });
        }
        held.push_back({std::move(sprite), decodedHere});
        pixels += size;
    }
    if (done() && !letGo.empty()) {
        for (const Held& old : letGo)
            if (old.decodedHere) Sprite::ReleaseIfUnused(old.sprite);
        letGo.clear();
    }
    return decoded;
}
