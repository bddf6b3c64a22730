#include "platform/render/HdArt.h"

#include <SDL_image.h>

#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"

namespace {
HdArt*& Active() {
    static HdArt* active = nullptr;
    return active;
}

// The picture decoded whole here, so that a damaged one is found before it is drawn; the renderer
// keeps the only copy.
std::shared_ptr<Texture2D> Decode(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) return nullptr;
    if (surface->w > Texture2D::MaxSide || surface->h > Texture2D::MaxSide) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return Texture2D::ForRenderer(surface);
}
}

HdArt::HdArt(std::string covered) : covered(std::move(covered)) {
    if (Active()) throw std::logic_error("one HD picture at a time");
    folderFound = Directory::Exists(Resources::Root() + "/" + std::string(Folder) + this->covered);
    if (!folderFound) Debug::LogWarning("there is no 2x art in this build: the HD picture is drawn from the art enlarged");
    Active() = this;
}

HdArt::~HdArt() { Active() = nullptr; }

const Sprite* HdArt::Sharpest(const Sprite* sprite) {
    if (!sprite || !Active()) return sprite;
    const Sprite* twin = Active()->TwinOf(*sprite);
    return twin ? twin : sprite;
}

std::size_t HdArt::loadedCount() const {
    std::size_t count = 0;
    for (const auto& [path, twin] : twins) count += twin != nullptr;
    return count;
}

const Sprite* HdArt::TwinOf(const Sprite& sprite) {
    if (!folderFound || !sprite.path.starts_with(covered)) return nullptr;
    if (const auto found = twins.find(sprite.path); found != twins.end()) return found->second.get();
    const std::string path = std::string(Folder) + sprite.path;
    std::shared_ptr<Sprite> twin;
    std::string problem;
    if (const auto file = Resources::Resolve(path, ".png"); !file) {
        problem = "there is none";
    } else if (auto texture = Decode(*file); !texture) {
        problem = "it is no PNG picture of at most " + std::to_string(Texture2D::MaxSide) + " pixels a side";
    } else {
        twin = Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f}, 200, sprite.name);
        if (problem = twin->ReadSidecar(path); !problem.empty()) twin.reset();
    }
    if (!twin) Debug::LogWarning("no usable 2x picture of \"" + sprite.path + "\" (" + problem + "): drawn enlarged");
    return twins.emplace(sprite.path, std::move(twin)).first->second.get();
}
