// The 2x raster of the stage art: the content build draws some pictures again at twice their
// size, at 200 pixels a unit, cut into strips ("HD/<path>/0.png" and on, from the top, with the
// record "HD/<path>.sprite.json"), so that a picture taken at twice the screen's size is as sharp
// as the screen. While an HdArt lives, the world's sprites are drawn from those strips; a strip
// is read when a band of the picture first shows it and let go after the band (ReleaseDrawn), so
// the 2x art never lies in memory whole. A sprite with no 2x picture is drawn enlarged. The kept
// drawings never see them: HD pictures are drawn off the screen, where groups draw their sprites.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

class HdArt {
public:
    static constexpr std::string_view Folder = "HD/";
    using Strips = std::vector<std::shared_ptr<Sprite>>;

    // `covered`: the resource folder whose pictures all have a 2x raster; a sprite there without
    // a usable one is drawn enlarged with a logged warning, any other quietly.
    explicit HdArt(std::string covered);
    ~HdArt();
    HdArt(const HdArt&) = delete;
    HdArt& operator=(const HdArt&) = delete;

    // The strips to draw for `sprite`, each placed as the sprite is: while an HdArt lives and it
    // has a 2x picture; else null.
    static const Strips* StripsOf(const Sprite* sprite);
    // Lets go of the strips drawn so far; the next band reads those it shows again.
    void ReleaseDrawn();
    // How many 2x pictures are in use, and how many of their strips are read now.
    std::size_t pictureCount() const;
    std::size_t readStripCount() const;

private:
    const Strips* Load(const Sprite& sprite);

    std::string covered;
    bool folderFound = false;
    std::map<std::string, Strips, std::less<>> twins;  // empty: none, drawn enlarged
};
