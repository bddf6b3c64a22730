// Clips the drawing and the pointer hits of everything below it to its rectangle (a scroll
// view's viewport).
#pragma once

#include "platform/core/Component.h"

class RectMask2D : public Component {};
