/*
 * Keeps the number of chosen stars and decides from it whether OK opens the store page. A pressed
 * star arrives in DisplayStar, which enables OK, stores the count and repaints the row. Enabling
 * the box resets the count and OK, disabling it clears the row, and the three ways out end in
 * Close.
 */
#include "screens/rating/UIStarBox.h"

#include <nlohmann/json.hpp>

#include "menus/dressup/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/services/NativeSide.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ControlLook.h"
#include "screens/bridges/JcManager.h"

namespace {
// The store page is the Android side's; the desktop speaks that contract too.
void OpenStorePage() {
    // Under another contract, or with no JcManager, this does nothing and the caller still closes
    // the box.
    if (NativeSide::ContractOf(Application::platform()) == NativeSide::Contract::Android && JcManager::Instance)
        JcManager::Instance->OpenGooglePlay();
}
}  // namespace

void UIStarBox::OnEnable() {
    highlightedStar = 0;
    ControlLook::SetUsable(OKCommentBtn.Get(), false);
}

void UIStarBox::OnDisable() { ShowStars(0); }

// Highlights the first `count` stars: 3 lights indices 0 to 2, and 0 clears the row.
void UIStarBox::ShowStars(int count) {
    for (int k = 0; k < static_cast<int>(StarBtns.size()); ++k)
        if (Button* star = StarBtns[k].Get())
            if (Image* image = star->targetGraphic.Get()) image->sprite = k < count ? HighlightSprite : NormalSprite;
}

// Takes an index from 0 and stores a count from 1, so index 3 becomes four stars, the lowest count
// with which OK opens the store page. An index outside the list changes nothing.
void UIStarBox::DisplayStar(int index) {
    if (index < 0 || index >= static_cast<int>(StarBtns.size())) return;
    ControlLook::SetUsable(OKCommentBtn.Get(), true);
    highlightedStar = index + 1;
    ShowStars(highlightedStar);
}

void UIStarBox::Close() {
    if (CommentPanel) CommentPanel->SetActive(false);
}

void UIStarBox::OnOKCommentBtnClick() {
    if (highlightedStar > 3) OpenStorePage();
    Close();
}

void UIStarBox::OnLeaveCommentBtnClick() {
    OpenStorePage();
    Close();
}

void UIStarBox::OnCloseBtnClick() {
    MenuSounds::Play("effect_button");
    Close();
}

void UIStarBox::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnCloseBtnClick();
}

void UIStarBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["highlightedStar"] = highlightedStar;
    out["StarCount"] = StarBtns.size();
}
