/*
 * Builds the game screen by running the layout functions in a fixed order and handing each one
 * what earlier steps made. The stage's character and background go into the UIController and the
 * menu area, and the gacha screen goes into the game screen. A builder that takes a reference has
 * to run after the step that creates it.
 */
#include "app/MainScene.h"

#include "character/StageLayout.h"
#include "character/drag/DragLayout.h"
#include "collection/CollectionLayout.h"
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
#include "platform/ui/RectTransform.h"
#include "screens/game/GameScreenLayout.h"

void BuildMainScene() {
    const Stage::GameStage stage = Stage::BuildGameStage();
    GameObject* canvas = GameObject::Create("Canvas");
    auto* screen = canvas->AddComponent<UIController>();
    screen->Character = stage.character;
    screen->BodyBlueprint = BodyTemplatePath;
    BuildMenuArea(*screen, *stage.background);
    WireVideoUnlock();
    // ThirContentDup is dereferenced here, so it has to be set on the screen before the camera
    // gets its StageFocus.
    stage.camera->AddComponent<StageFocus>()->FreeArea = screen->ThirContentDup->GetComponent<RectTransform>();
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
