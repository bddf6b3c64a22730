// The 2x raster of the stage art: the content build draws some pictures again at twice their
// size, as "HD/<path>" at 200 pixels a unit, so that a picture taken at twice the screen's size is
// as sharp as the screen. While an HdArt lives, the world's sprites are drawn from those pictures
// (each loaded on first use, all released with it); a sprite with none is drawn enlarged. The kept
// drawings never see them: HD pictures are drawn off the screen, where groups draw their sprites.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

class HdArt {
public:
    static constexpr std::string_view Folder = "HD/";

    // `covered`: the resource folder whose pictures all have a 2x raster; a sprite there without
    // a usable one is drawn enlarged with a logged warning, any other quietly.
    explicit HdArt(std::string covered);
    ~HdArt();
    HdArt(const HdArt&) = delete;
    HdArt& operator=(const HdArt&) = delete;

    // What to draw for `sprite`: its 2x picture while an HdArt lives and it has one, else itself.
    static const Sprite* Sharpest(const Sprite* sprite);
    // How many 2x pictures are loaded now.
    std::size_t loadedCount() const;

private:
    const Sprite* TwinOf(const Sprite& sprite);

    std::string covered;
    bool folderFound = false;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> twins;  // null: none, drawn enlarged
};
