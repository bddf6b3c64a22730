// One frame on the screen: the canvases behind the world, the world through its cameras, then
// the canvases in front.
#pragma once

class Frame {
public:
    static void Render();
};
