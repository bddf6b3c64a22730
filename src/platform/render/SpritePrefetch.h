// Pictures decoded ahead of their first draw, a bounded amount each frame, so the frame that
// first shows them finds the renderer's copy made. Each picture goes through the sprite cache, so
// whoever loads it later gets the same, already decoded texture. What was fetched stays held (out
// of reach of the cache's release of unused sprites) until other pictures are wanted.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

class SpritePrefetch {
public:
    // At most `pixelsPerStep` pixels decoded by one step (a picture larger than that is left to
    // its first draw), and fetching stops once the held pictures come to `pixelsHeld`.
    SpritePrefetch(std::size_t pixelsPerStep, std::size_t pixelsHeld);

    // The resource paths wanted, most wanted first, in place of those wanted before. The pictures
    // held for the old list are let go once the new one is gone through: those wanted again are
    // held again without decoding, and those this prefetch decoded that nothing else holds leave
    // the cache.
    void Want(std::vector<std::string> paths);
    // Fetches the next wanted pictures within the step's budget; the pixels it decoded. Nothing
    // happens without a renderer. A picture that does not decode is logged now, and drawn empty.
    std::size_t Step();

    // Whether every wanted picture was gone through (or the held ones reached their limit).
    bool done() const { return next >= wanted.size() || full; }
    std::size_t wantedCount() const { return wanted.size(); }
    std::size_t heldCount() const { return held.size(); }
    std::size_t heldPixels() const { return pixels; }

private:
    std::size_t pixelsPerStep, pixelsHeld;
    std::vector<std::string> wanted;
    std::size_t next = 0;  // the first wanted picture not gone through yet
    struct Held {
        std::shared_ptr<Sprite> sprite;
        bool decodedHere;  // by this prefetch, not by a draw
    };
    std::vector<Held> held;
    std::vector<Held> letGo;  // the old list's, until the new one is gone through
    std::size_t pixels = 0;
    bool full = false;
};
