// The game's one font, Noto Sans CJK (Latin, Japanese, Korean and Chinese in one file), found
// among the system's fonts at start-up and set to the pixel size each text asks for.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

class Font {
public:
    // Finds and opens the font; throws with a message naming the package when it is missing.
    static void Open();
    static void Close();
    static const std::string& path();
    // The font set to a pixel size (opened on first use), or null before Open.
    static TTF_Font* AtSize(int pixels);
};
