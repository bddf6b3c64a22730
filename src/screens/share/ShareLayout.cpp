/*
 * Builds the share panel with its picture frame and its row of buttons. Sharing and closing go to
 * the UIShare on the panel, while saving goes straight to the game screen. Whether there is an HD
 * button is asked once, and the answer sets the number, spacing and size of the buttons.
 */
#include "screens/share/ShareLayout.h"

#include "localisation/LocalisedWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ScreenParts.h"
#include "screens/game/UIGame.h"
#include "screens/share/UIShare.h"

using namespace ScreenParts;
using namespace UiParts;

GameObject* BuildShare(UIGame& game, GameObject* gamePanel, GameObject* rating) {
    GameObject* panel = PanelWithPlate("SharePanel", gamePanel, "SharePlate", "share_title", {0, 0});
    auto* share = panel->AddComponent<UIShare>();
    share->uiGame = &game;
    // UIShare opens this panel when it asks for a rating, so the rating panel has to be built
    // before this one.
    share->CommentPanel = rating;
    // The frame is a child of the panel itself: the game screen finds the picture by that path.
    GameObject* frame = Picture("ShareFrame", panel, "UI/Screens/ShareFrame", {0, 60})->gameObject();
    Image* avatar = Rect("AvatarImage", frame, {0, 4}, {562.5f, 1000})->AddComponent<Image>();
    // The picture takes no touches, and it keeps its own proportions inside the 562.5 by 1000 area
    // instead of being stretched to fill it.
    avatar->raycastTarget = false;
    avatar->preserveAspect = true;
    GameObject* box = panel->Find("BacBox");
    UIGame* screen = &game;
    // With the HD button the three share the row at a smaller size.
    const bool hd = UIGame::OffersHd();
    // Two buttons stand at -190 and 190 in full size; three stand at -290, 0 and 290 at 0.82 of
    // it.
    const float step = hd ? 290 : 190, size = hd ? 0.82f : 1;
    // Without HD the third entry is null, which is why it is tested before its listener is added
    // and again in the loop.
    Button* buttons[] = {PlateButton("ShareBtn", box, "ConfirmBtn", "share_share", {-step, -660}),
                         PlateButton("SaveBtn", box, "ConfirmBtn", "share_save", {hd ? 0 : step, -660}),
                         hd ? PlateButton("SaveHdBtn", box, "ConfirmBtn", "share_save_hd", {step, -660}) : nullptr};
    buttons[0]->onClick.AddListener(*share, &UIShare::OnShareBtnClick);
    buttons[1]->onClick.AddListener(*screen, &UIGame::OnSaveToPhotoAlbumBtnClick);
    if (hd) buttons[2]->onClick.AddListener(*screen, &UIGame::OnSaveHdBtnClick);
    for (Button* button : buttons)
        if (button) button->gameObject()->transform.localScale = {size, size, 1};
    Close(box, *share, &UIShare::OnCancelBtnClick);
    return panel;
}
