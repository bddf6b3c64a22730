#include "character/StageLayout.h"

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/BodyLayout.h"
#include "character/Recorder.h"
#include "character/models/PropAssets.h"
#include "character/outfits/OutfitHistory.h"
#include "data/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// The body canvas is 13 units tall; at this scale and camera size the doll fills most of the
// portrait screen with room for gestures to grow it (they stop short of scale 1).
constexpr float BodyScale = 0.78f;
constexpr float CameraSize = 6.4f;
constexpr Vector3 BodyPosition{0, 0.2f, 0};

// The parts every body carries. The recorder comes first so that its start entries exist
// before the decorator dresses the body.
void MakeBody(GameObject& body, const BodyLayout& layout, bool isInitial) {
    Stage::DrawBody(body, layout);
    body.AddComponent<Recorder>();
    body.AddComponent<BodyDecorator>()->IsInitial = isInitial;
    body.AddComponent<OutfitHistory>();
    BodyLayout::AddHandles(body);
}
}

void RegisterBodyTemplate() {
    // At the stage's scale, so a body added or cleared stands as large as the first.
    Prefab::Register(BodyTemplatePath, [](GameObject& root) {
        root.transform.localScale = {BodyScale, BodyScale, 1};
        MakeBody(root, BodyLayout::Read(), false);
    });
}

GameObject* Stage::BuildBackground() {
    GameObject* stage = GameObject::Create("StageCanvas");
    stage->AddComponent<RectTransform>();
    stage->AddComponent<Canvas>()->behindWorld = true;
    GameObject* background = GameObject::Create("Background", stage);
    background->AddComponent<RectTransform>()->Stretch();
    auto* image = background->AddComponent<Image>();
    image->raycastTarget = false;
    image->cover = true;  // a picture keeps its shape on any screen
    return background;
}

BodyController* Stage::BuildCharacter(const BodyLayout& layout, GameObject* background) {
    GameObject* character = GameObject::Create("Character");
    auto* controller = character->AddComponent<BodyController>();
    controller->BackgroundTran = background;
    controller->InitalUpper = PropAssets::LoadSprite(layout.InitalUpper);
    controller->InitalLower = PropAssets::LoadSprite(layout.InitalLower);
    return controller;
}

void Stage::DrawBody(GameObject& body, const BodyLayout& layout) {
    SortingLayer::Define(layout.Layers);
    layout.BuildInto(body);
    body.AddComponent<SortingGroup>();
}

Stage::GameStage Stage::BuildGameStage() {
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>()->orthographicSize = CameraSize;
    GameObject* background = BuildBackground();

    const BodyLayout layout = BodyLayout::Read();
    BodyController* controller = BuildCharacter(layout, background);
    GameObject* character = controller->gameObject();
    // The bodies and their stage go on across scene loads.
    GameObject::DontDestroyOnLoad(character);
    GameObject* body = GameObject::Create("Body", character);
    body->transform.localPosition = BodyPosition;
    body->transform.localScale = {BodyScale, BodyScale, 1};
    MakeBody(*body, layout, true);
    controller->Body = body;
    return {camera, background, character};
}
