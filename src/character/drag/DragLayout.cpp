#include "character/drag/DragLayout.h"

#include <array>
#include <string>

#include "character/drag/CheckUIObject.h"
#include "character/drag/ColorboxTrigger.h"
#include "character/drag/DecorationController.h"
#include "character/drag/DecorationInteractionController.h"
#include "character/drag/DeleteTrigger.h"
#include "data/GameScreenState.h"
#include "localisation/LocalisedWidgets.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Decoration categories by second-level index ("40" to "44"), each spawned near its own spot
// around the doll: animals and food on the ground, goods beside the head, clear of the face.
struct DecorationLayer {
    const char* name;
    Vector3 origin;
};
constexpr std::array<DecorationLayer, 5> Layers{{
    {"Animal", {-2.6f, -3.6f, 0}},
    {"Goods", {2.2f, 3.2f, 0}},
    {"Food", {1.1f, -3.8f, 0}},
    {"Box", {-2.7f, -0.6f, 0}},
    {"Letter", {-2.5f, 2.6f, 0}},
}};
// In front of the five bodies at most, whose orders are their places in the body list.
constexpr int DecorationDrawOrder = 100;
// The trash area hangs above the screen and slides down while something can be dropped.
constexpr Vector3 TrashHidden{0, 200, 0};
constexpr Vector3 TrashShown{0, -190, 0};

// A press counts as inside a colour box when it hits an object whose name holds this: the
// boxes' own backgrounds ("ColorBox", "EyeColorBox").
constexpr const char* ColorBoxMark = "ColorBox";

void WatchColorBox(GameObject& box) {
    // A box made of boxes (the eyes') gets a clear background of its own, so that a press
    // between its parts is inside too.
    if (!box.GetComponent<Image>()) box.AddComponent<Image>()->color = Color::Clear();
    box.AddComponent<ColorboxTrigger>();
}

void RegisterDecorationTemplates() {
    for (const DecorationLayer& layer : Layers)
        Prefab::Register(std::string("Prefabs/Decorations/") + layer.name, [](GameObject& root) {
            root.AddComponent<SpriteRenderer>();
            root.AddComponent<DecorationInteractionController>();
        });
}

void BuildDecorations() {
    RegisterDecorationTemplates();
    GameObject* decorations = GameObject::Create("Decorations");
    decorations->AddComponent<SortingGroup>()->sortingOrder = DecorationDrawOrder;
    auto* controller = decorations->AddComponent<DecorationController>();
    for (const DecorationLayer& layer : Layers) {
        GameObject* parent = GameObject::Create(layer.name, decorations);
        parent->transform.localPosition = layer.origin;
        controller->DecorationBlueprints.push_back(std::string("Prefabs/Decorations/") + layer.name);
        controller->ParentTrans.emplace_back(parent);
    }
}

void BuildTrash(GameObject& canvas, GameScreenState& screen) {
    Image* plate = UiParts::Picture("DeleteTrigger", &canvas, "UI/Drag/TrashPlate", {TrashHidden.x, TrashHidden.y}, {0.5f, 1});
    plate->raycastTarget = true;  // the area the finger enters and leaves
    GameObject* area = plate->gameObject();
    area->AddComponent<DeleteTrigger>();
    auto* slide = area->AddComponent<Tween>();
    slide->property = TweenProperty::Position;
    slide->from = TrashHidden;
    slide->to = TrashShown;
    slide->duration = 0.25f;
    slide->ease = Ease::OutBack;
    UiParts::Picture("TrashImage", area, "UI/Drag/Trash", {});
    screen.DeleteTrigger = area;
}
}

void BuildDragAndDrop(GameObject& canvas, GameScreenState& screen) {
    if (!canvas.GetComponent<RectTransform>()) canvas.AddComponent<RectTransform>();
    auto* ui = canvas.GetComponent<Canvas>();
    if (!ui) ui = canvas.AddComponent<Canvas>();

    if (!screen.ThirContentDup) {
        GameObject* boxes = GameObject::Create("ThirContentDup", &canvas);
        boxes->AddComponent<RectTransform>()->Stretch();
        screen.ThirContentDup = boxes;
    }
    auto* outside = canvas.AddComponent<CheckUIObject>();
    outside->CanvasUI = ui;
    outside->CheckStr = ColorBoxMark;
    outside->SetEnabled(false);  // a colour box enables it while shown
    for (const auto& box : screen.ThirContentDup->childList()) WatchColorBox(*box);

    BuildDecorations();
    BuildTrash(canvas, screen);
}
