#include "app/MainScene.h"

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/BodyLayout.h"
#include "character/Recorder.h"
#include "character/StageLayout.h"
#include "character/drag/DragLayout.h"
#include "character/outfits/OutfitHistory.h"
#include "collection/CollectionLayout.h"
#include "data/DataManager.h"
#include "economy/ads/VideoUnlockWiring.h"
#include "economy/coins/CoinsLayout.h"
#include "economy/gacha/GachaLayout.h"
#include "economy/gifts/GiftLayout.h"
#include "economy/signin/SigninLayout.h"
#include "localisation/LocalisedWidgets.h"
#include "menus/UIController.h"
#include "menus/dressup/MenuLayout.h"
#include "menus/dressup/StageFocus.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "screens/game/GameScreenLayout.h"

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

void BuildMainScene() {
    // First, so that it wakes before every other component of the scene.
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>()->orthographicSize = CameraSize;
    GameObject* background = Stage::BuildBackground();

    const BodyLayout layout = BodyLayout::Read();
    BodyController* controller = Stage::BuildCharacter(layout, background);
    GameObject* character = controller->gameObject();
    // The bodies and their stage go on across scene loads.
    GameObject::DontDestroyOnLoad(character);
    GameObject* body = GameObject::Create("Body", character);
    body->transform.localPosition = BodyPosition;
    body->transform.localScale = {BodyScale, BodyScale, 1};
    MakeBody(*body, layout, true);
    controller->Body = body;

    GameObject* canvas = GameObject::Create("Canvas");
    auto* screen = canvas->AddComponent<UIController>();
    screen->Character = character;
    screen->BodyBlueprint = BodyTemplatePath;
    BuildMenuArea(*screen, *background);
    WireVideoUnlock();
    camera->AddComponent<StageFocus>()->FreeArea = screen->ThirContentDup->GetComponent<RectTransform>();
    UIGacha& gacha = BuildGachaScreen();
    BuildCollectionScreen(*canvas, *screen);
    BuildDragAndDrop(*canvas, *screen);
    // The game screen lays out the coin box the economy's coins fly to; the sign-in panel comes
    // last, above its buttons and panels.
    GameObject* gamePanel = UiParts::Stretched("GamePanel", canvas);
    BuildGameScreen(*gamePanel, *screen, gacha);
    BuildEconomy(*canvas);
    RegisterGiftTemplates();
    BuildSigninPanel(*gamePanel, *screen);
}
