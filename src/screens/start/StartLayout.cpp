/*
 * Builds the start scene in two parts: the doll on her stage, then a canvas with the title and
 * buttons. BuildDoll makes the data manager first, then the camera, the background and the body,
 * and adds the StartDoll that dresses it last. The canvas carries one StartUIController, which
 * receives the clicks of all the buttons and holds the loading panel. The small helpers above them
 * make the labels and picture buttons that the canvas repeats.
 */
#include "screens/start/StartLayout.h"

#include <string>

#include "character/BodyController.h"
#include "character/BodyLayout.h"
#include "character/StageLayout.h"
#include "data/DataManager.h"
#include "localisation/Locializer.h"
#include "menus/Rotator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "screens/start/StartDoll.h"
#include "screens/start/StartUIController.h"

namespace {
constexpr Color Plum{122, 58, 96, 255};
constexpr Color Cream{255, 250, 246, 255};

// The camera sees 12.8 units of height on every screen; the doll stands from 19 % to 71 % of
// it, between the title and the start button at every aspect down to 3:4.
constexpr float CameraSize = 6.4f;
constexpr float DollScale = 0.6f;
constexpr Vector3 DollPosition{0, 0.73f, 0};
// The sunburst behind her head and shoulders turns slowly, clockwise.
constexpr float RaysSpeed = 9;

using Widgets::Place;

// The text fills its parent and is centred in it, so it follows the parent's size and needs none
// of its own.
Text* Label(GameObject* parent, int fontSize, Color color) {
    GameObject* label = GameObject::Create("Text", parent);
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    return text;
}

// Sets only the language key; the Locializer sits on the same object as the text it is for.
void LocalisedLabel(GameObject* parent, const std::string& langKey, int fontSize, Color color) {
    Label(parent, fontSize, color)->gameObject()->AddComponent<Locializer>()->LangKey = langKey;
}

// A button drawn by the picture "UI/Start/<picture>".
Button* PictureButton(GameObject* parent, const char* name, const char* picture, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, position, size, anchor);
    auto* image = object->AddComponent<Image>();
    image->sprite = Sprite::Load(std::string("UI/Start/") + picture);
    auto* button = object->AddComponent<Button>();
    // The button's states act on its own picture.
    button->targetGraphic = image;
    return button;
}

// The doll on her stage: the player's files are read by a data manager that never writes.
void BuildDoll() {
    // Made before the doll, since StartDoll loads the player's outfit through the data manager.
    GameObject* data = GameObject::Create("DataManager");
    data->SetActive(false);  // so that it wakes already told
    data->AddComponent<DataManager>()->ReadOnly = true;
    data->SetActive(true);
    // The orthographic size is half of the visible height, so 6.4 gives the 12.8 units the doll is
    // placed for.
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = CameraSize;

    GameObject* background = Stage::BuildBackground();
    // The rays hang beside the background under the same parent, not inside it, so their anchor is
    // taken from that parent: centred across, at 70 % of its height.
    GameObject* rays = GameObject::Create("Rays", background->parent());
    Place(rays, {0, 0}, {1300, 1300}, {0.5f, 0.7f});
    auto* picture = rays->AddComponent<Image>();
    picture->sprite = Sprite::Load("UI/Screens/StartRays");
    // Pure decoration, which should not catch touches.
    picture->raycastTarget = false;
    rays->AddComponent<Rotator>()->Speed = RaysSpeed;

    const BodyLayout layout = BodyLayout::Read();
    BodyController* controller = Stage::BuildCharacter(layout, background);
    // The body is a child of the controller's object, so its scale and position change the doll
    // alone and leave the controller's own transform as it was.
    GameObject* body = GameObject::Create("Body", controller->gameObject());
    body->transform.localPosition = DollPosition;
    // The depth keeps scale 1, as the doll is flat and only her width and height shrink.
    body->transform.localScale = {DollScale, DollScale, 1};
    Stage::DrawBody(*body, layout);
    controller->Body = body;
    // Goes on the body because StartDoll dresses its own object. It is added last, when the body
    // is drawn and the controller knows it, so that its Start finds both ready.
    body->AddComponent<StartDoll>();
}
}

void BuildStartScreen() {
    BuildDoll();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Added before the buttons, because each of them needs the controller for its listener.
    auto* controller = canvas->AddComponent<StartUIController>();

    GameObject* logo = GameObject::Create("Logo", canvas);
    // The logo and the title hang from the middle of the top edge, both 190 below it, so they stay
    // side by side at every screen height.
    Place(logo, {-330, -190}, {180, 180}, {0.5f, 1});
    logo->AddComponent<Image>()->sprite = Sprite::Load("UI/Start/Logo");

    GameObject* title = GameObject::Create("Title", canvas);
    Place(title, {100, -190}, {700, 220}, {0.5f, 1});
    auto* titleText = title->AddComponent<Text>();
    // The name is set directly and has no language key, so it reads the same in every language.
    titleText->text = "Lumidoll";
    titleText->fontSize = 140;
    titleText->color = Plum;
    titleText->alignment = TextAnchor::MiddleCenter;

    Button* start = PictureButton(canvas, "StartBtn", "StartButton", {0.5f, 0}, {0, 330}, {560, 170});
    LocalisedLabel(start->gameObject(), "start_game", 76, Cream);
    start->onClick.AddListener(*controller, &StartUIController::OnStartBtnClick);

    // The two social buttons are measured from the bottom left corner and the guide button from
    // the bottom right one, so a wider screen only widens the gap between them.
    Button* facebook = PictureButton(canvas, "FbBtn", "FacebookButton", {0, 0}, {120, 130}, {130, 130});
    facebook->onClick.AddListener(*controller, &StartUIController::OnFbBtnClick);
    Button* twitter = PictureButton(canvas, "TwitterBtn", "TwitterButton", {0, 0}, {290, 130}, {130, 130});
    twitter->onClick.AddListener(*controller, &StartUIController::OnTwitterBtnClick);

    Button* guide = PictureButton(canvas, "ParentGuideBtn", "GuidePlate", {1, 0}, {-220, 130}, {360, 110});
    LocalisedLabel(guide->gameObject(), "parent_guide", 44, Plum);
    guide->onClick.AddListener(*controller, &StartUIController::OnParentGuideBtnClick);

    // Stretched over the whole canvas and made after the other children, so that it covers them
    // when shown. Its colour has an alpha of 170 out of 255, about two thirds, which dims the
    // screen but leaves it visible.
    GameObject* loading = GameObject::Create("LoadingPanel", canvas);
    loading->AddComponent<RectTransform>()->Stretch();
    loading->AddComponent<Image>()->color = Color{60, 24, 48, 170};
    LocalisedLabel(loading, "loading", 72, Cream);
    // Starts hidden; the controller gets a reference to it so that it can show it.
    loading->SetActive(false);
    controller->LoadingPanel = loading;
}
