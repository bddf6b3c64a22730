/*
 * Runs layout once, ahead of both canvas passes, and only after BeginFrame succeeds; otherwise
 * nothing is drawn and Render returns false.
 */
#include "platform/ui/Frame.h"

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"

bool Frame::Render() {
    Camera* main = Camera::main();
    if (!Graphics::BeginFrame(main ? main->backgroundColor : Color::Black())) return false;
    Canvas::LayoutAll();
    Canvas::DrawAll(true);
    Camera::RenderAllToScreen();
    Canvas::DrawAll(false);
    return Graphics::EndFrame();
}
