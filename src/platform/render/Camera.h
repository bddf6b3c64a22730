// An orthographic camera: shows `orthographicSize` world units above and below its position,
// in its viewport rectangle (fractions of the screen), or into a render texture.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Graphics.h"

enum class CameraClearFlags { SolidColor, Nothing };

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    ViewportRect rect;
    Color backgroundColor{251, 228, 236, 255};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;  // lower draws first
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera drawing to the screen with the lowest depth.
    static Camera* main();
    static void RenderAllToScreen();

    // Screen pixels (origin bottom left) to world units and back; z passes through.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Draws the world once into the target texture, or into its viewport when it has none.
    void Render();

    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Affine2D WorldToTarget(Vector2 targetSize) const;
    void Draw();
};
