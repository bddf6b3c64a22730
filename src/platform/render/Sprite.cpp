/*
 * Makes sprites and keeps those loaded by path in a cache held by RenderState. A load looks in the
 * cache first; on a miss it opens the picture, applies the sidecar's pivot and scale and stores
 * the result, so later callers share one sprite and texture. Each load stamps its entry from a
 * counter, and releasing unused sprites goes by those stamps. The cache's own pointer counts as a
 * holder, which is why use counts are compared with 1 and 2.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/io/Resources.h"
#include "platform/render/RenderState.h"

namespace {
// The content build writes "<name>.sprite.json" beside a trimmed picture: its pivot (from the
// bottom left, in picture sizes; outside 0..1 for parts far from the body's origin) and scale.
void ReadSidecar(std::string_view path, Sprite& sprite) {
    const auto text = Resources::LoadText(std::string(path) + ".sprite");
    if (!text) return;
    try {
        const auto record = nlohmann::json::parse(*text);
        if (record.contains("pivot"))
            sprite.pivot = {record.at("pivot").at(0).get<float>(), record.at("pivot").at(1).get<float>()};
        if (record.contains("pixelsPerUnit")) sprite.pixelsPerUnit = record.at("pixelsPerUnit").get<float>();
        // bounds() divides by this, so zero or less goes to the handler below, like malformed
        // JSON.
        if (!(sprite.pixelsPerUnit > 0)) throw std::invalid_argument("pixelsPerUnit must be positive");
    } catch (const std::exception& e) {
        Debug::LogError("sprite \"" + std::string(path) + "\" has a bad .sprite.json (" + e.what() + "); using its centre");
        // Both return to their defaults, since the pivot may have been set before a later field
        // failed.
        sprite.pivot = {0.5f, 0.5f};
        sprite.pixelsPerUnit = 100;
    }
}

auto& Cache() { return RenderState::Get().sprites; }

std::uint64_t NextLoad() { return ++RenderState::Get().spriteLoads; }

// Reads the picture at the resource path into the texture; false (logged) when it cannot.
bool ReadPicture(std::string_view path, Texture2D& texture) {
    const auto file = Resources::Resolve(path, ".png");
    if (!file) {
        Debug::LogError("no sprite at \"" + std::string(path) + "\"");
        return false;
    }
    if (!texture.LoadImageFile(*file)) {
        Debug::LogError("sprite \"" + std::string(path) + "\" is no PNG picture of at most " +
                        std::to_string(Texture2D::MaxSide) + " pixels a side");
        return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->name = std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto found = cache.find(path); found != cache.end()) {
        found->second.lastLoad = NextLoad();
        return found->second.sprite;
    }
    auto texture = std::make_shared<Texture2D>(1, 1);
    // A failed load is not cached, so the next call for this path tries again.
    if (!ReadPicture(path, *texture)) return nullptr;
    // The name is what follows the last slash: "icons/coat" gives "coat", and a path without a
    // slash is taken whole.
    const std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    auto sprite = Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f}, 100, name);
    sprite->path = path;
    ReadSidecar(path, *sprite);
    cache.emplace(std::string(path), CachedSprite{sprite, NextLoad()});
    return sprite;
}

bool Sprite::Reload(std::string_view path) {
    const auto found = Cache().find(path);
    if (found == Cache().end()) return false;
    Sprite& sprite = *found->second.sprite;
    // The texture is refilled in place, so whoever holds the sprite gets the new picture. Pivot
    // and scale stay, as the sidecar is not read again.
    if (!ReadPicture(path, *sprite.texture)) return false;
    sprite.rect = {0, 0, sprite.texture->width(), sprite.texture->height()};
    return true;
}

void Sprite::Release(std::string_view path) {
    if (auto found = Cache().find(path); found != Cache().end()) Cache().erase(found);
}

void Sprite::ReleaseAll() { Cache().clear(); }

void Sprite::ReleaseUnused() {
    std::vector<std::pair<std::uint64_t, std::string_view>> unused;
    for (const auto& [path, cached] : Cache())
        if (cached.sprite.use_count() == 1) unused.emplace_back(cached.lastLoad, path);
    std::sort(unused.begin(), unused.end(), std::greater<>());
    std::vector<std::string> dropped;
    std::size_t kept = 0;
    for (const auto& [lastLoad, path] : unused) {
        const Texture2D& texture = *Cache().find(path)->second.sprite->texture;
        const std::size_t pixels = static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
        // A picture that does not fit is passed over without ending the loop: with 900,000 pixels
        // kept, one of 200,000 is dropped, but an older one of 100,000 still fits under 1,048,576.
        if (kept + pixels <= UnusedPixelsKept) kept += pixels;
        else dropped.emplace_back(path);
    }
    // Erased after the loop and by copied paths, since the views in `unused` point into the
    // cache's keys.
    for (const std::string& path : dropped) Cache().erase(path);
}

void Sprite::ReleaseIfUnused(const std::shared_ptr<Sprite>& sprite) {
    const auto found = sprite ? Cache().find(sprite->path) : Cache().end();
    // Comparing pointers spares a different sprite cached under the same path since. The argument
    // is a reference and adds no holder, so 2 means the cache and the caller.
    if (found != Cache().end() && found->second.sprite == sprite && sprite.use_count() == 2) Cache().erase(found);
}

std::size_t Sprite::cachedCount() { return Cache().size(); }

std::vector<std::string> Sprite::cachedPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : Cache()) paths.push_back(entry.first);
    return paths;
}
