/*
 * Keeps the enabled cameras in a shared list and draws the world through each by way of one affine
 * transform. RenderAllToScreen and Render both end in Draw, which works on whatever target is
 * current, so Render sets the texture first and resets the target afterwards. The conversions
 * between screen and world use the same transform, which keeps them in step with what is drawn.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/Application.h"
#include "platform/render/RenderState.h"
#include "platform/render/SortingGroup.h"

namespace {
std::vector<Camera*>& Enabled() { return RenderState::Get().cameras; }

Vector2 ScreenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }
}

void Camera::OnEnable() { Enabled().push_back(this); }
// The list holds plain pointers, so a camera has to leave it before it is destroyed.
void Camera::OnDisable() { std::erase(Enabled(), this); }

// The strict comparison lets the camera enabled first win among equal depths; null when no enabled
// camera draws to the screen.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : Enabled())
        if (!camera->targetTexture && (!best || camera->depth < best->depth)) best = camera;
    return best;
}

void Camera::RenderAllToScreen() {
    // Works on a copy, so filtering and sorting leave the enabling order intact. The stable sort
    // keeps that order for equal depths, in agreement with main().
    auto cameras = Enabled();
    std::erase_if(cameras, [](Camera* c) { return c->targetTexture != nullptr; });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) camera->Draw();
}

Affine2D Camera::WorldToTarget(Vector2 target) const {
    const float vx = rect.x * target.x, vy = rect.y * target.y, vw = rect.width * target.x, vh = rect.height * target.y;
    // The height alone sets the scale: a full 1920 x 1080 view with size 5 has 1080 / 10 = 108
    // pixels per unit, and a wider target just shows more. A camera at the origin then puts world
    // (0, 0) at pixel (960, 540).
    const float pixelsPerUnit = vh / (2 * orthographicSize);
    const Vector3 at = gameObject()->position();
    return {pixelsPerUnit, 0, 0, pixelsPerUnit, vx + vw / 2 - at.x * pixelsPerUnit, vy + vh / 2 - at.y * pixelsPerUnit};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 world = WorldToTarget(ScreenSize()).Inverse().Apply(screen.xy());
    return {world.x, world.y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 screen = WorldToTarget(ScreenSize()).Apply(world.xy());
    return {screen.x, screen.y, world.z};
}

void Camera::Render() {
    if (!targetTexture) {
        Draw();
        return;
    }
    Graphics::SetTarget(targetTexture.get());
    Draw();
    Graphics::SetTarget(nullptr);
}

void Camera::Draw() {
    const Vector2 target = Graphics::targetSize();
    if (clearFlags == CameraClearFlags::SolidColor) {
        // The screen's main camera colour is the frame's background, drawn before the canvases behind the world.
        const bool isScreenBackground = !targetTexture && this == main();
        if (!isScreenBackground)
            Graphics::Fill({rect.x * target.x, rect.y * target.y, rect.width * target.x, rect.height * target.y},
                           backgroundColor);
    }
    // Confines the world to the viewport, since sprites may reach past its edge; each push needs
    // its matching pop.
    Graphics::PushClip({rect.x * target.x, rect.y * target.y, rect.width * target.x, rect.height * target.y});
    const Affine2D toTarget = WorldToTarget(target);
    SortingGroup::DrawWorld(toTarget);
    Graphics::PopClip();
}

void Camera::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["orthographicSize"] = orthographicSize;
    out["rect"] = {rect.x, rect.y, rect.width, rect.height};
    out["backgroundColor"] = backgroundColor.ToHtml();
    out["depth"] = depth;
}
