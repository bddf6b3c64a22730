// The collection's display body "TemplateBody" with its own background and camera, off the
// stage: a saved outfit is put on it and photographed into the slot's picture.
#pragma once

#include "data/PlayerRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Graphics.h"

class Camera;
class CollectionMenu;
class TemplateCamera;

class TemplateController : public Component {
public:
    static inline TemplateController* Instance = nullptr;

    Ref<::CollectionMenu> CollectionMenu;
    Ref<GameObject> BackgroundTran;
    Ref<Camera> templateCamera;
    Ref<TemplateCamera> templateCameraController;

    GameObject* Body() const;
    // The display camera's pixel rectangle on the screen: the size of the slot pictures it takes.
    ScreenRect PictureRect() const;
    // One frame later (the display body is fully dressed by then), photographs the display
    // body, saves slot `index` as the outfit with that picture and shows it in the slot's cell.
    void ShowTemplate(int index, Template outfit);

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Capture(int index, Template outfit);
};
