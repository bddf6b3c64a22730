// The display camera's picture taking: renders the display body with its background into an
// off-screen image and writes it as a slot picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Graphics.h"

class Camera;
class Image;
class Texture2D;

class TemplateCamera : public Component {
public:
    // The path of the last picture written.
    std::string filePath;
    // Drawn behind the display body; it lies under no canvas, so only the pictures show it.
    Ref<Image> Background;

    // Renders the camera into an image of the rectangle's size and writes it under `fileName`.
    std::shared_ptr<Texture2D> CaptureCamera(Camera& camera, ScreenRect rect, const std::string& fileName);
    // Writes the picture into the picture directory, replacing a file of that name.
    void SaveTemplatePic(const std::string& fileName, const std::vector<unsigned char>& bytes);

    void Describe(nlohmann::json& out) const override;
};
