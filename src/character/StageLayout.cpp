#include "character/StageLayout.h"

#include "character/BodyController.h"
#include "character/BodyLayout.h"
#include "character/models/PropAssets.h"
#include "platform/core/GameObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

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
