#include "platform/ui/Frame.h"

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"

void Frame::Render() {
    Camera* main = Camera::main();
    if (!Graphics::BeginFrame(main ? main->backgroundColor : Color::Black())) return;
    Canvas::LayoutAll();
    Canvas::DrawAll(true);
    Camera::RenderAllToScreen();
    Canvas::DrawAll(false);
}
