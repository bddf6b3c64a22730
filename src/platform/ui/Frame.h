// One frame on the screen: the canvases behind the world, the world through its cameras, then
// the canvases in front.
#pragma once

class Frame {
public:
    // True when the frame was sent to the renderer, to be presented; false when it is the one
    // the screen shows already (see Graphics::EndFrame) or there is no renderer.
    static bool Render();
};
