/*
 * Builds the start screen: the surviving services, then a canvas whose controller handles the
 * buttons. Elements are created from back to front, beginning with the background and ending with
 * the loading panel. Button listeners capture the controller, and the controller in turn is given
 * the loading panel, which it shows once the start button is pressed.
 */
#include "scenes/StartScene.h"

#include <string>

#include "localisation/Locializer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/Services.h"
#include "screens/StartUIController.h"

namespace {
constexpr Color Plum{122, 58, 96, 255};
constexpr Color Cream{255, 250, 246, 255};

using Widgets::Place;

// The label stretches over its parent, so its text is centred on whatever button or panel it is
// put on.
Text* Label(GameObject* parent, int fontSize, Color color) {
    GameObject* label = GameObject::Create("Text", parent);
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    return text;
}

void LocalisedLabel(GameObject* parent, const std::string& langKey, int fontSize, Color color) {
    Label(parent, fontSize, color)->gameObject()->AddComponent<Locializer>()->LangKey = langKey;
}

// A button drawn by the picture "UI/Start/<picture>".
Button* PictureButton(GameObject* parent, const char* name, const char* picture, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    image->sprite = Sprite::Load(std::string("UI/Start/") + picture);
    // Image and button share one object, and the image is the graphic the button acts on.
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}
}

void BuildStartScene() {
    BuildSurvivingServices();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // It lives on the canvas, the parent of the buttons, so the raw pointer in their listeners
    // belongs to the same object tree.
    auto* controller = canvas->AddComponent<StartUIController>();

    GameObject* background = GameObject::Create("Background", canvas);
    background->AddComponent<RectTransform>()->Stretch();
    auto* picture = background->AddComponent<Image>();
    picture->sprite = Sprite::Load("Props/Decorations/Background/decorate_background_41");
    picture->cover = true;  // keeps its shape on any screen

    GameObject* logo = GameObject::Create("Logo", canvas);
    Place(logo, {0.5f, 0.5f}, {-360, 420}, {200, 200});
    logo->AddComponent<Image>()->sprite = Sprite::Load("UI/Start/Logo");

    GameObject* title = GameObject::Create("Title", canvas);
    Place(title, {0.5f, 0.5f}, {110, 420}, {800, 260});
    auto* titleText = title->AddComponent<Text>();
    // The name is a literal with no Locializer, so it reads the same in each language.
    titleText->text = "Lumidoll";
    titleText->fontSize = 160;
    titleText->color = Plum;
    titleText->alignment = TextAnchor::MiddleCenter;

    Button* start = PictureButton(canvas, "StartBtn", "StartButton", {0.5f, 0.5f}, {0, -380}, {560, 170});
    LocalisedLabel(start->gameObject(), "start_game", 76, Cream);
    start->onClick.AddListener([controller] { controller->OnStartBtnClick(); });

    // Anchored to the bottom left corner, so both social buttons stay there at any screen width.
    // Their positions are 170 apart and each is 130 wide, which leaves a gap of 40.
    Button* facebook = PictureButton(canvas, "FbBtn", "FacebookButton", {0, 0}, {120, 130}, {130, 130});
    facebook->onClick.AddListener([controller] { controller->OnFbBtnClick(); });
    Button* twitter = PictureButton(canvas, "TwitterBtn", "TwitterButton", {0, 0}, {290, 130}, {130, 130});
    twitter->onClick.AddListener([controller] { controller->OnTwitterBtnClick(); });

    // Anchored to the bottom right corner, so a negative x moves it inwards. With 360 of width
    // around -220, its right edge stands 40 units from the side of the screen.
    Button* guide = PictureButton(canvas, "ParentGuideBtn", "GuidePlate", {1, 0}, {-220, 130}, {360, 110});
    LocalisedLabel(guide->gameObject(), "parent_guide", 44, Plum);
    guide->onClick.AddListener([controller] { controller->OnParentGuideBtnClick(); });

    // Created last so that it lies over the buttons and the background.
    GameObject* loading = GameObject::Create("LoadingPanel", canvas);
    loading->AddComponent<RectTransform>()->Stretch();
    // Alpha 170 of 255 is two thirds, which dims the screen without hiding it.
    loading->AddComponent<Image>()->color = Color{60, 24, 48, 170};
    LocalisedLabel(loading, "loading", 72, Cream);
    // Hidden until OnStartBtnClick activates it; its label is a child and is hidden with it.
    loading->SetActive(false);
    controller->LoadingPanel = loading;
}
