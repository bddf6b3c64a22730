/*
 * Lays out the guide's object tree and wires it to one UIHelpInfo. The pages stand side by side in
 * a strip behind a masked window, so turning a page is a move of the whole strip by one page
 * width. UIHelpInfo sits on the strip because it moves its own RectTransform, and it gets the
 * panel, arrows, dots and end button through its public fields.
 */
#include "screens/help/GuideLayout.h"

#include <string>

#include "localisation/LocalisedWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "screens/ScreenParts.h"
#include "screens/help/UIHelpInfo.h"

using namespace ScreenParts;
using namespace UiParts;

namespace {
// Has to stay one more than UIHelpInfo::MaxFactor, which is 4: the component counts its pages from
// that constant and not from this one.
constexpr int GuidePages = 5;
constexpr float GuidePageWidth = 720;
constexpr float GuideDotStep = 46;
}  // namespace

GameObject* BuildGuide(GameObject* gamePanel) {
    GameObject* panel = PanelWithPlate("GuidePanel", gamePanel, "GuidePlate", "guide_title");
    GameObject* box = panel->Find("BacBox");
    // The window shows one page and its text under it.
    GameObject* window = Rect("Window", box, {0, 20}, {GuidePageWidth, 1040});
    window->AddComponent<RectMask2D>();
    GameObject* strip = Rect("Strip", window, {0, 0}, {GuidePageWidth, 1040});
    for (int k = 0; k < GuidePages; ++k) {
        const std::string name = "Page" + std::to_string(k);
        // Page k lies k page widths to the right: page 2 is at x 1440 and fills the window when
        // the strip has moved to -1440.
        Image* page = Picture(name.c_str(), strip, "UI/Screens/GuidePage" + std::to_string(k), {k * GuidePageWidth, 110});
        Fitted(Label("Text", page->gameObject(), "guide_page_" + std::to_string(k), {0, -490}, {680, 150}, 40));
    }
    auto* guide = strip->AddComponent<UIHelpInfo>();
    guide->GuidePanel = panel;
    // One turn moves the strip by this much, so it has to equal the distance between pages or the
    // strip would stop between two of them.
    guide->offset = GuidePageWidth;
    // The strip starts on the first page: the later pages lie to its right.
    Button* left = MakeButton(Picture("LeftArrowBtn", box, "UI/Screens/ArrowLeft", {-350, 130}));
    Button* right = MakeButton(Picture("RightArrowBtn", box, "UI/Screens/ArrowRight", {350, 130}));
    left->spriteState.disabledSprite = Sprite::Load("UI/Screens/ArrowLeftOff");
    right->spriteState.disabledSprite = Sprite::Load("UI/Screens/ArrowRightOff");
    // Which page is shown: a dot a page between the page's text and the end button.
    GameObject* dots = Rect("PageDots", box, {0, -474}, {GuidePages * GuideDotStep, 40});
    // Subtracting half of the last index centres the row: with five dots a step of 46 apart, dot 0
    // is at -92, dot 2 at 0 and dot 4 at 92.
    for (int k = 0; k < GuidePages; ++k)
        guide->PageDots.emplace_back(Picture(("Dot" + std::to_string(k)).c_str(), dots, "UI/Screens/Dot",
                                             {(k - (GuidePages - 1) / 2.0f) * GuideDotStep, 0}));
    guide->ShownDotColor = Plum;
    guide->DotColor = {255, 189, 208, 255};
    // The left arrow sends 1 because the strip has to move right to bring an earlier page into the
    // window.
    left->onClick.AddListener(*guide, [guide] { guide->OnDirArrowBtnClick(1); });
    right->onClick.AddListener(*guide, [guide] { guide->OnDirArrowBtnClick(-1); });
    Button* end = PlateButton("EndGuideBtn", box, "ConfirmBtn", "guide_end", {0, -580});
    end->onClick.AddListener(*guide, &UIHelpInfo::OnEndGuideBtnClick);
    guide->LeftArrowBtn = left;
    guide->RightArrowBtn = right;
    guide->EndGuideBtn = end;
    return panel;
}
