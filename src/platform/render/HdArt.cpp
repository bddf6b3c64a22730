/*
 * Finds the 2x strips that stand in for a sprite, reading them at the first request and keeping
 * the outcome under the sprite's path, failures included. StripsOf goes through the one live
 * HdArt, which RenderState points to, into Load; there the record is read, every strip's file is
 * checked and a sprite is built around each picture. ReleaseDrawn later swaps the pictures that
 * were uploaded for fresh ones, while the strip sprites themselves stay.
 */
#include "platform/render/HdArt.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "platform/render/RenderState.h"

namespace {
HdArt*& Active() { return RenderState::Get().hdArt; }

// The table holds what eight shift steps do to each byte value, so the loop below takes a whole
// byte at a time. The running value comes in and goes out as it is: the starting all-ones and the
// final inversion are the caller's part.
std::uint32_t Crc32(const unsigned char* bytes, std::size_t length, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t k = 0; k < length; ++k) crc = table[(crc ^ bytes[k]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Whether the file is a whole PNG: every chunk there with its checksum right, up to the end
// chunk. A strip is decoded only when a band shows it, so a damaged one is found here, first.
bool WholePng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(Signature, Signature + 8, bytes.begin())) return false;
    // PNG numbers have their highest byte first: 0, 0, 1, 44 reads as 300. The caller makes sure
    // that four bytes are there.
    const auto word = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
               bytes[at + 3];
    };
    // A chunk is its length, its type, its data and its checksum: 12 bytes besides the data. The
    // condition also keeps the subtraction below from wrapping under zero.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = word(at);
        if (length > bytes.size() - at - 12) return false;
        // The checksum covers the type and the data but not the length, so it starts 4 bytes into
        // the chunk. The empty end chunk still has its 4 type bytes summed.
        const std::uint32_t crc = Crc32(&bytes[at + 4], length + 4, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
        if (crc != word(at + 8 + length)) return false;
        if (std::equal(&bytes[at + 4], &bytes[at + 8], "IEND")) return true;
        at += 12 + length;
    }
    // The bytes ran out before an end chunk: the file was cut short.
    return false;
}

// A strip's picture, of which only the header is read until it is drawn.
std::shared_ptr<Texture2D> StripPicture(const std::string& file) {
    // The 1 x 1 size only lasts until the file is loaded; ReadStrips compares the size after that
    // with the record.
    auto texture = std::make_shared<Texture2D>(1, 1);
    return texture->LoadImageFile(file) ? texture : nullptr;
}
}

HdArt::HdArt(std::string covered) : covered(std::move(covered)) {
    // Thrown before Active() is set, and a constructor that throws runs no destructor, so the
    // earlier HdArt stays registered.
    if (Active()) throw std::logic_error("one HD picture at a time");
    // The member, since the parameter of the same name was moved from. A missing folder is told
    // once here, and StripsOf then answers null without a warning for each sprite.
    folderFound = Directory::Exists(Resources::Root() + "/" + std::string(Folder) + this->covered);
    if (!folderFound) Debug::LogWarning("there is no 2x art in this build: the HD picture is drawn from the art enlarged");
    Active() = this;
}

HdArt::~HdArt() { Active() = nullptr; }

const HdArt::Strips* HdArt::StripsOf(const Sprite* sprite) {
    if (!sprite || !Active() || !Active()->folderFound || !sprite->path.starts_with(Active()->covered)) return nullptr;
    const Strips* strips = Active()->Load(*sprite);
    return strips->empty() ? nullptr : strips;
}

// Only the texture is replaced: the Sprite objects, with their pivots, stay where StripsOf's
// callers found them.
void HdArt::ReleaseDrawn() {
    for (auto& [path, strips] : twins)
        for (auto& strip : strips)
            if (strip->texture->uploaded()) strip->texture = StripPicture(strip->texture->file());
}

std::size_t HdArt::pictureCount() const {
    std::size_t count = 0;
    // An empty entry marks a picture that could not be used, so the map's size would count too
    // many.
    for (const auto& [path, strips] : twins) count += !strips.empty();
    return count;
}

std::size_t HdArt::readStripCount() const {
    std::size_t count = 0;
    for (const auto& [path, strips] : twins)
        for (const auto& strip : strips) count += strip->texture->uploaded();
    return count;
}

namespace {
struct Record {
    Vector2 pivot;
    float pixelsPerUnit = 0;
    int width = 0, height = 0, stripRows = 0;
};

// Throws naming what is wrong.
Record ReadRecord(const std::string& path) {
    const auto text = Resources::LoadText(path + ".sprite");
    if (!text) throw std::runtime_error("there is none");
    try {
        const auto json = nlohmann::json::parse(*text);
        Record record{{json.at("pivot").at(0).get<float>(), json.at("pivot").at(1).get<float>()},
                      json.at("pixelsPerUnit").get<float>(),
                      json.at("size").at(0).get<int>(),
                      json.at("size").at(1).get<int>(),
                      json.at("stripRows").get<int>()};
        // Written as a negation so that a NaN fails too. A strip height above zero is also what
        // lets the loop in ReadStrips come to its end.
        if (!(record.pixelsPerUnit > 0) || record.width <= 0 || record.height <= 0 || record.stripRows <= 0 ||
            record.width > Texture2D::MaxSide || record.height > Texture2D::MaxSide)
            throw std::invalid_argument("a size or scale out of range");
        return record;
    } catch (const nlohmann::json::exception& e) {
        // Both kinds of failure are turned into std::runtime_error, the one type Load catches;
        // anything else would escape into the drawing.
        throw std::runtime_error(std::string("a bad .sprite.json: ") + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(std::string("a bad .sprite.json: ") + e.what());
    }
}

// The strips of the 2x picture, each a sprite whose pivot is the whole picture's.
HdArt::Strips ReadStrips(const std::string& path, const std::string& name) {
    const Record record = ReadRecord(path);
    HdArt::Strips strips;
    // A picture 250 rows high with 100 rows a strip gives tops 0, 100 and 200, and strips of 100,
    // 100 and 50 rows.
    for (int top = 0, k = 0; top < record.height; top += record.stripRows, ++k) {
        const std::string strip = path + "/" + std::to_string(k);
        const auto file = Resources::Resolve(strip, ".png");
        if (!file) throw std::runtime_error("its strip " + std::to_string(k) + " is missing");
        const int rows = std::min(record.stripRows, record.height - top);
        auto texture = WholePng(*file) ? StripPicture(*file) : nullptr;
        if (!texture || texture->width() != record.width || texture->height() != rows)
            throw std::runtime_error("its strip " + std::to_string(k) + " is no whole PNG picture of " +
                                     std::to_string(record.width) + " x " + std::to_string(rows) + " pixels");
        // The whole picture's pivot, from this strip's bottom, in its height.
        const float bottom = static_cast<float>(record.height - top - rows);
        // With those 250 rows and a pivot at 0.5, the pivot lies 125 rows up. The strips' bottoms
        // are at 150, 50 and 0, so their pivots become -0.25, 0.75 and 2.5. Values outside 0 to 1
        // are right here: they let each strip be placed at the sprite's own origin and still land
        // in its place.
        const Vector2 pivot{record.pivot.x,
                            (record.pivot.y * static_cast<float>(record.height) - bottom) / static_cast<float>(rows)};
        strips.push_back(Sprite::Create(texture, {0, 0, record.width, rows}, pivot, record.pixelsPerUnit, name));
    }
    return strips;
}
}  // namespace

const HdArt::Strips* HdArt::Load(const Sprite& sprite) {
    // An empty entry is found as well, so a picture that failed is neither read nor warned about
    // again while this HdArt lives.
    if (const auto found = twins.find(sprite.path); found != twins.end()) return &found->second;
    Strips strips;
    try {
        // Assigned only once all strips passed: one bad strip leaves the list empty, and the
        // sprite is drawn enlarged rather than with a gap.
        strips = ReadStrips(std::string(Folder) + sprite.path, sprite.name);
    } catch (const std::runtime_error& error) {
        Debug::LogWarning("no usable 2x picture of \"" + sprite.path + "\" (" + error.what() + "): drawn enlarged");
    }
    // A map's entries keep their address as others are added, so the pointers given out earlier
    // stay good.
    return &twins.emplace(sprite.path, std::move(strips)).first->second;
}
