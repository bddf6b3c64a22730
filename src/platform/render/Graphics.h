// The drawing device: one SDL renderer (a GPU one in a window, a software one headless), the
// game's screen area inside its output, and the frame: clear, canvases behind the world, the
// cameras, then the other canvases by sort order. Drawing coordinates are target pixels with
// the origin at the bottom left and y up, as the game's screen coordinates are.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// A rectangle in target pixels, y up.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// One call a frame sent to the renderer, as SDL takes it (target pixels, y down), so that a
// frame can be replayed without the engine.
struct DrawCall {
    enum class Kind { Fill, Copy, CopyRotated, Clip, Unclip } kind;
    SDL_Texture* texture = nullptr;
    PixelRect source{};
    ScreenRect target{};  // copies keep fractions; fills and clips are whole pixels
    Color color{};        // a fill's colour, a copy's tint
    float angle = 0;      // degrees clockwise, about `center` (from the target's top left)
    Vector2 center{};
    bool mirrored = false;
};

class Graphics {
public:
    // A software renderer on an off-screen surface of the screen's size.
    static void OpenHeadless(int width, int height);
    // Draws through a renderer the caller owns (the window's).
    static void Attach(SDL_Renderer* renderer);
    static void Close();
    static SDL_Renderer* renderer();
    // Changes whenever the renderer does, so textures know to rebuild.
    static int generation();

    // The game's screen inside the renderer's output, in output pixels (the letterbox);
    // sets Screen::width and Screen::height.
    static void SetScreenArea(int x, int y, int width, int height);
    // Clears the output (black letterbox bars) and fills the screen area; false when there
    // is no renderer to draw with.
    static bool BeginFrame(Color background);
    // The current frame at the screen's pixel size, 24-bit RGB.
    static std::shared_ptr<Texture2D> CaptureScreen();
    // `rows` rows of it from `top` (0: the top row), 24-bit RGB, `pitch` bytes apart.
    static void ReadScreenRows(int top, int rows, void* pixels, int pitch);

    // Where draws go: the screen area, or a render texture (null: the screen).
    static void SetTarget(RenderTexture* target);
    // A picture larger than the screen, drawn in bands: draws meant for a picture of `size`
    // pixels go to `target` enlarged `scale` times and moved by `offset` (target pixels, y up),
    // and targetSize() tells `size`, so cameras and canvases draw as they would at 1x.
    struct View {
        Vector2 size;
        float scale = 1;
        Vector2 offset;
    };
    static void SetTarget(RenderTexture& target, const View& view);
    // A part of a texture that shows: in texture pixels from the top left; opaque ones need no blending.
    struct TexturePart {
        static constexpr int Tile = 32;  // the parts are runs of tiles this many pixels a side
        PixelRect rect;
        bool opaque = false;
    };
    // Draws a picture into `target`: draws go there, cleared to transparent, until EndTexture,
    // which brings back the earlier target with its clipping, and turns the colours that
    // blending over transparency leaves (multiplied by their alpha) back into plain ones, so the
    // texture blends as any picture does. It tells the parts that show, and which of them are
    // opaque (those first). False, with nothing changed, when the texture cannot be made.
    static bool BeginTexture(RenderTexture& target);
    static std::vector<TexturePart> EndTexture();
    static Vector2 targetSize();
    static bool drawingToScreen();
    // Whether any of the rectangle (target pixels) can show: inside the clip, or the target when nothing clips.
    static bool Shows(ScreenRect rect);
    static void Fill(ScreenRect rect, Color color);
    // Draws `source` of the texture as a quad of `size` local units whose pivot sits at the
    // local origin; `toTarget` maps local units to target pixels.
    static void DrawTexture(Texture2D& texture, const PixelRect& source, Vector2 size, Vector2 pivot, const Affine2D& toTarget,
                            Color tint);
    // An opaque part (see TexturePart) untinted is copied rather than blended.
    static void DrawTexture(RenderTexture& texture, const PixelRect& source, Vector2 size, Vector2 pivot,
                            const Affine2D& toTarget, Color tint, bool opaque = false);
    // A plain white texture, for untextured images tinted by their colour.
    static Texture2D& WhiteTexture();
    // Nested clipping (masks); each push intersects with the one outside it.
    static void PushClip(ScreenRect rect);
    static void PopClip();

    // Appends every call that reaches the screen (or a band drawn through a View, in the band's
    // pixels) from now on to `log`; null stops.
    static void LogDraws(std::vector<DrawCall>* log);
};
