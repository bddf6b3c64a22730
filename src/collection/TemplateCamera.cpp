/*
 * Photographs a camera's view over a background and stores it as a PNG in the picture directory.
 * CaptureCamera fills an off-screen target, draws the background and renders the camera on top; a
 * scope guard puts the camera back before the pixels are read. SaveTemplatePic leaves the path in
 * filePath, where the caller picks it up.
 */
#include "collection/TemplateCamera.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "collection/TemplateServer.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Lays the background over the whole target and draws it there.
void DrawBackground(Image& background, Vector2 size) {
    auto* rect = background.rectTransform();
    if (!rect) return;
    rect->LayOut(size, {0, 0}, Affine2D{});
    background.Draw();
}

// Restores what a capture changed on the camera, also when drawing fails.
struct CameraState {
    Camera& camera;
    // The saved values are read through the reference above, so camera must stay the first member.
    ViewportRect rect = camera.rect;
    CameraClearFlags clearFlags = camera.clearFlags;
    std::shared_ptr<RenderTexture> target = camera.targetTexture;
    ~CameraState() {
        camera.rect = rect;
        camera.clearFlags = clearFlags;
        camera.targetTexture = target;
        Graphics::SetTarget(nullptr);
    }
};
}

std::shared_ptr<Texture2D> TemplateCamera::CaptureCamera(Camera& camera, ScreenRect rect, const std::string& fileName) {
    // Rounded, because truncation would turn a width of 299.9999 into 299.
    const int width = static_cast<int>(std::lround(rect.width)), height = static_cast<int>(std::lround(rect.height));
    auto image = std::make_shared<RenderTexture>(width, height);
    {
        // The image is declared outside this block, so it still exists while the guard detaches it
        // from Graphics.
        CameraState keep{camera};
        const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
        Graphics::SetTarget(image.get());
        Graphics::Fill({0, 0, size.x, size.y}, camera.backgroundColor);
        if (Background) DrawBackground(*Background, size);
        // The camera fills the whole image and draws over the background.
        camera.rect = {};
        // Clearing here would wipe out the fill and the background just drawn.
        camera.clearFlags = CameraClearFlags::Nothing;
        camera.targetTexture = image;
        camera.Render();
    }
    auto picture = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24);
    picture->ReadPixels(*image);
    SaveTemplatePic(fileName, picture->EncodeToPNG());
    return picture;
}

void TemplateCamera::SaveTemplatePic(const std::string& fileName, const std::vector<unsigned char>& bytes) {
    filePath = TemplateServer::imagePath() + "/" + fileName;
    File::WriteAllBytes(filePath, bytes);
}

void TemplateCamera::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["filePath"] = filePath;
}
