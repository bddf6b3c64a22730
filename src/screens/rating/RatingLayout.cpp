/*
 * Builds the rating panel and wires its buttons to a UIStarBox on the panel itself, above the
 * stars in the tree. Each star is a button with a UIStarBtn, which finds that box among its
 * parents and reports which star was pressed. The OK button and the panel are handed to the box,
 * which disables the one and hides the other.
 */
#include "screens/rating/RatingLayout.h"

#include <string>

#include "localisation/LocalisedWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ScreenParts.h"
#include "screens/rating/UIStarBox.h"
#include "screens/rating/UIStarBtn.h"

using namespace ScreenParts;
using namespace UiParts;

namespace {
constexpr int StarCount = 5;
}  // namespace

GameObject* BuildRating(GameObject* gamePanel) {
    GameObject* panel = PanelWithPlate("CommentPanel", gamePanel, "StarPlate", "rate_title");
    GameObject* box = panel->Find("BacBox");
    Label("Hint", box, "rate_hint", {0, 130}, {760, 90}, 40);
    GameObject* stars = Rect("Stars", box, {0, 10}, {5 * 140, 130});
    auto* starBox = panel->AddComponent<UIStarBox>();
    starBox->NormalSprite = Sprite::Load("UI/Screens/StarNormal");
    starBox->HighlightSprite = Sprite::Load("UI/Screens/StarHighlight");
    for (int k = 0; k < StarCount; ++k) {
        // The row is centred on the third star: star 0 is at -280, star 2 at 0 and star 4 at 280.
        Image* star = Picture(("Star" + std::to_string(k)).c_str(), stars, "UI/Screens/StarNormal", {(k - 2) * 140.0f, 0});
        Button* button = MakeButton(star);
        star->gameObject()->AddComponent<UIStarBtn>();
        // The list has to follow the order of the stars under `stars`: UIStarBtn sends a sibling
        // index, and DisplayStar uses it as an index into this list.
        starBox->StarBtns.emplace_back(button);
    }
    Button* ok = PlateButton("OKCommentBtn", box, "ConfirmBtn", "rate_ok", {200, -220});
    ok->onClick.AddListener(*starBox, &UIStarBox::OnOKCommentBtnClick);
    PlateButton("LeaveCommentBtn", box, "CancelBtn", "rate_leave", {-200, -220})
        ->onClick.AddListener(*starBox, &UIStarBox::OnLeaveCommentBtnClick);
    Close(box, *starBox, &UIStarBox::OnCloseBtnClick);
    starBox->OKCommentBtn = ok;
    starBox->CommentPanel = panel;
    return panel;
}
