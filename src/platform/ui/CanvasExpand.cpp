/*
 * Picks the canvas axis to match by comparing the window's aspect with the reference one, on
 * waking and again at each update, so a resized window is followed.
 */
#include "platform/ui/CanvasExpand.h"

#include "platform/io/Application.h"
#include "platform/ui/Canvas.h"

void CanvasExpand::Awake() { Update(); }

void CanvasExpand::Update() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || Screen::width <= 0 || Screen::height <= 0) return;
    const float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    canvas->matchWidthOrHeight = aspect > reference ? 1.0f : 0.0f;
}
