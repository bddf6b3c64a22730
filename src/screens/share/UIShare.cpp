/*
 * Hands the finished picture to the platform for sharing and decides, on closing, whether to ask
 * for a rating. The picture's data and path are read from the game screen at the moment of the
 * click, so they match its latest picture. The counter of closings is loaded in Start and saved at
 * every close, so it carries on in the next run.
 */
#include "screens/share/UIShare.h"

#include <nlohmann/json.hpp>

#include "data/GameManager.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/io/Application.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/services/NativeSide.h"
#include "screens/bridges/JcManager.h"
#include "screens/bridges/OcManager.h"
#include "screens/game/UIGame.h"

// A stored count outside 0 to 5 is no count of ours: start again from 0.
void UIShare::Start() {
    const int stored = PlayerPrefs::HasKey(CounterKey) ? PlayerPrefs::GetInt(CounterKey) : 0;
    commentPanelCounter = stored >= 0 && stored <= CounterMax ? stored : 0;
}

void UIShare::OnShareBtnClick() {
    if (UIGame* game = uiGame.Get()) {
        imageFileName = game->SharedImagFileName;
        // The iOS side takes the encoded picture itself and the other side takes a file path. Each
        // is called only when the game screen has something to share.
        if (NativeSide::ContractOf(Application::platform()) == NativeSide::Contract::Ios) {
            if (!game->EncodedImg.empty()) Singleton<OcManager>::Instance()->ShareAction("Share", game->EncodedImg);
        } else if (JcManager::Instance && !imageFileName.empty()) {
            // The picture lies where the game screen wrote it.
            JcManager::Instance->ShareImage(game->filePath);
        }
    }
    MenuSounds::Play("effect_button");
}

// Two separate rules can open the rating panel: the first screenshot and the counter coming round
// to 0. The counter moves on in both cases, so the first closing counts too.
void UIShare::OnCancelBtnClick() {
    gameObject()->SetActive(false);
    if (Singleton<GameManager>::Instance()->IsFirstScreenshot()) {
        if (CommentPanel) CommentPanel->SetActive(true);
        PlayerPrefs::SetInt("NextScreenshot", 1);
    }
    // Runs from 0 to 5 and then starts again: from 0, six closings give 1, 2, 3, 4, 5 and 0, and
    // the last of them opens the rating panel.
    commentPanelCounter = commentPanelCounter + 1 > CounterMax ? 0 : commentPanelCounter + 1;
    PlayerPrefs::SetInt(CounterKey, commentPanelCounter);
    if (commentPanelCounter == 0 && CommentPanel) CommentPanel->SetActive(true);
    MenuSounds::Play("effect_button");
}

void UIShare::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["commentPanelCounter"] = commentPanelCounter;
    out["imageFileName"] = imageFileName;
}
