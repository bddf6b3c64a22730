/*
 * Slides the strip of pages and keeps the arrows and dots in step with it. The state is `factor`,
 * the number of pages still to the right: 4 on the first page, 0 on the last. A click changes it
 * and sets `targetX`, Update eases the strip there over the next frames, and ShowPage then gives
 * back the arrows that still have a page on their side. While `moving` is set, further clicks are
 * ignored.
 */
#include "screens/help/UIHelpInfo.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/GameManager.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The position found here is the first page's, and ending the guide returns the strip to it.
void UIHelpInfo::Start() {
    rectTran = GetComponent<RectTransform>();
    if (rectTran) initalPos = {rectTran->anchoredPosition.x, rectTran->anchoredPosition.y, 0};
    factor = MaxFactor;
    ShowPage();
}

void UIHelpInfo::SetArrowsInteractable(bool interactable) {
    for (Button* arrow : {LeftArrowBtn.Get(), RightArrowBtn.Get()})
        if (arrow) arrow->SetInteractable(interactable);
}

void UIHelpInfo::ShowPage() {
    // The first arrow (dir 1) leads to earlier pages, the second to later ones.
    if (Button* left = LeftArrowBtn.Get()) left->SetInteractable(factor < MaxFactor);
    if (Button* right = RightArrowBtn.Get()) right->SetInteractable(factor > 0);
    ShowDots();
}

void UIHelpInfo::ShowDots() {
    for (int k = 0; k < static_cast<int>(PageDots.size()); ++k)
        if (Image* dot = PageDots[k].Get()) dot->color = k == Page() ? ShownDotColor : DotColor;
}

// The factor changes at once, so the dots already show the new page while the strip is still on
// its way. From the first page, dir -1 takes the factor from 4 to 3 and the target from 0 to -720.
void UIHelpInfo::OnDirArrowBtnClick(int dir) {
    if (moving || !rectTran) return;
    if (dir >= 1) {
        if (factor >= MaxFactor) return;
        ++factor;
    } else {
        if (factor <= 0) return;
        --factor;
    }
    SetArrowsInteractable(false);
    // Measuring from the current position is exact, since no click gets here during a move and
    // each finished move ends on its target.
    targetX = rectTran->anchoredPosition.x + static_cast<float>(dir) * offset;
    moving = true;
    ShowDots();
}

void UIHelpInfo::Update() {
    if (!moving || !rectTran) return;
    Vector2 position = rectTran->anchoredPosition;
    // Each frame covers a share of the distance left: with speed 8 and a frame of 0.02 s that is
    // 16 %, so 720 shrinks to 604.8. The clamp keeps a long frame from overshooting.
    position.x += (targetX - position.x) * std::clamp(Time::deltaTime * speed, 0.0f, 1.0f);
    // Easing alone would only creep towards the target, so within `accuracy` the strip jumps onto
    // it and the move ends.
    if (std::abs(targetX - position.x) <= accuracy) {
        position.x = targetX;
        moving = false;
        ShowPage();
    }
    rectTran->anchoredPosition = position;
}

// Ending mid-move stops the move, so the arrows come back for the next showing.
void UIHelpInfo::OnEndGuideBtnClick() {
    if (rectTran) rectTran->anchoredPosition = {initalPos.x, initalPos.y};
    factor = MaxFactor;
    moving = false;
    ShowPage();
    // On a first run the guide is hidden before the sign-in panel, looked up by its path from the
    // root, is shown.
    if (Singleton<GameManager>::Instance()->IsFirstRun()) {
        PlayerPrefs::SetInt("NextRun", 1);
        if (GuidePanel) GuidePanel->SetActive(false);
        if (GameObject* signin = gameObject()->root()->Find(SigninPanelPath)) signin->SetActive(true);
    }
    MenuSounds::Play("effect_button");
    if (GuidePanel) GuidePanel->SetActive(false);
}

void UIHelpInfo::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["factor"] = factor;
    out["page"] = Page();
    out["moving"] = moving;
    out["offset"] = offset;
}
