/*
 * Owns the display body's camera and turns an outfit shown there into a saved slot. Start-up first
 * repairs the picture directory through TemplateServer. ShowTemplate then starts a coroutine that
 * waits a frame, has TemplateCamera write the picture under a staged name, commits outfit and
 * picture together, and refreshes the slot's cell.
 */
#include "collection/TemplateController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "collection/CollectionMenu.h"
#include "collection/TemplateCamera.h"
#include "collection/TemplateServer.h"
#include "localisation/LocalisedToast.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

void TemplateController::Awake() {
    Instance = this;
    if (GameObject* child = gameObject()->Find("Camera")) {
        templateCamera = child->GetComponent<Camera>();
        templateCameraController = child->GetComponent<TemplateCamera>();
    }
    // Before any cell shows a picture: a save that a kill interrupted is finished or dropped,
    // pictures whose outfits the list lacks are kept aside (before the gaps below them are
    // filled), and every slot number up to the last has its picture. Each step runs alone.
    const auto run = [](void (*step)(), const char* failure) {
        try {
            step();
        } catch (const std::exception& error) {
            Debug::LogError(std::string(failure) + ": " + error.what());
        }
    };
    // With three outfits in a loaded list and pictures 0, 1, 2 and 9, the second step moves
    // picture 9 aside; if the filling ran before it, blanks 3 to 8 would be created.
    run(TemplateServer::RecoverSlotSaves, "cannot check the outfit pictures for unfinished saves");
    run(TemplateServer::KeepUnlistedPicturesAside, "cannot check the outfit pictures for their outfits");
    run(TemplateServer::FillMissingPictures, "cannot fill the missing outfit pictures");
}

void TemplateController::OnDestroy() {
    // Only the registered controller clears the pointer, so destroying an older one leaves its
    // successor in place.
    if (Instance == this) Instance = nullptr;
}

GameObject* TemplateController::Body() const { return gameObject()->Find("TemplateBody"); }

ScreenRect TemplateController::PictureRect() const {
    if (!templateCamera) throw std::logic_error("the display camera is missing");
    const ViewportRect& view = templateCamera->rect;
    // A view of x 0.25, y 0, width 0.5 and height 1 on a 1280 by 720 screen gives {320, 0, 640,
    // 720}.
    return {view.x * Screen::width, view.y * Screen::height, view.width * Screen::width, view.height * Screen::height};
}

void TemplateController::ShowTemplate(int index, Template outfit) { StartCoroutine(Capture(index, std::move(outfit))); }

// Both parameters are taken by value because the coroutine outlives the call that starts it.
Routine TemplateController::Capture(int index, Template outfit) {
    co_await NextFrame{};
    try {
        if (!templateCamera || !templateCameraController) throw std::logic_error("the display camera is missing");
        auto picture = templateCameraController->CaptureCamera(*templateCamera, PictureRect(),
                                                               TemplateServer::StagedPictureName(index, outfit));
        // Until here filePath names the staged file; the commit returns the final path that
        // replaces it.
        templateCameraController->filePath = TemplateServer::CommitSlot(index, outfit, templateCameraController->filePath);
        // A slot scrolled out of view has no cell image, and there is nothing to refresh.
        if (Image* image = CollectionMenu ? CollectionMenu->CellImage(index) : nullptr)
            image->sprite = Sprite::Create(picture, {0, 0, picture->width(), picture->height()}, {0.5f, 0.5f});
    } catch (const std::exception& error) {
        Debug::LogError("outfit slot " + std::to_string(index + 1) + " not saved: " + error.what());
        LocalisedToast::Show(LocalisedToast::SlotNotSaved);
    }
}

void TemplateController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    GameObject* body = Body();
    out["Body"] = body ? body->name : "";
}
