// The drawing device: one SDL renderer (a GPU one in a window, a software one headless), the
// game's screen area inside its output, and the frame: clear, canvases behind the world, the
// cameras, then the other canvases by sort order. Drawing coordinates are target pixels with
// the origin at the bottom left and y up, as the game's screen coordinates are.
#pragma once

#include <cstdint>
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
    bool operator==(const ScreenRect&) const = default;
};

// One call a frame sends to the renderer, as SDL takes it (target pixels, y down), so that a
// frame can be replayed without the engine. Two equal lists draw the same pixels.
struct DrawCall {
    enum class Kind { Clear, Fill, Copy, CopyRotated, Clip, Unclip } kind;  // Clear: the whole output black
    SDL_Texture* texture = nullptr;
    std::uint64_t revision = 0;  // the texture's contents (see Texture2D::revision)
    PixelRect source{};
    ScreenRect target{};  // copies keep fractions; fills and clips are whole pixels
    Color color{};        // a fill's colour, a copy's tint
    bool blended = false;
    float angle = 0;  // degrees clockwise, about `center` (from the target's top left)
    Vector2 center{};
    bool mirrored = false;
    bool operator==(const DrawCall&) const = default;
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
    // Starts a frame: clears the output (black letterbox bars) and fills the screen area; false
    // when there is no renderer to draw with. The frame's draws to the screen are held until
    // EndFrame (a read of the screen or a change to a texture they use sends them sooner).
    static bool BeginFrame(Color background);
    // Sends the frame to the renderer, unless it is the one the screen shows already: the same
    // calls, of textures whose contents did not change, on an output and screen area of the same
    // size. True when it was sent (the caller presents it); a frame skipped costs the renderer
    // nothing, and the screen keeps showing the last one.
    static bool EndFrame();
    // Shows the frame sent (a window's), after which its output no longer holds the picture.
    static void Present();
    // The next frame is sent even if it equals the last (a window that was covered, say).
    static void RedrawNextFrame();
    // On unless turned off; the benchmarks that time the drawing turn it off.
    static void SkipUnchangedFrames(bool skip);
    static bool skipsUnchangedFrames();
    struct FrameCounts {
        int drawn = 0, skipped = 0;
    };
    // The frames sent and skipped since the last ask.
    static FrameCounts TakeFrameCounts();
    // A renderer's texture is about to change or go: held draws of it are sent first.
    static void Changing(SDL_Texture* texture);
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
    // pixels) from now on to `log`, as it is sent (a frame skipped adds none); null stops.
    static void LogDraws(std::vector<DrawCall>* log);
};
