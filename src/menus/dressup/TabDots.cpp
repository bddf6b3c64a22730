/*
 * Keeps the red dots on the tabs in step with the "late_" keys in PlayerPrefs, one for each prize
 * not yet chosen. Update compares the store's revision and the open first-level tab with those
 * last drawn, and calls Redraw only on a difference. Redraw asks HasNewPrize about every category
 * and passes the answer up to the first-level tab. ShowRedDot also serves the third-level items
 * that SecMenu builds.
 */
#include "menus/dressup/TabDots.h"

#include "data/DataHandler.h"
#include "data/ResourcesManager.h"
#include "data/Streategy.h"
#include "menus/UIController.h"
#include "menus/dressup/FirMenu.h"
#include "menus/dressup/SecMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr float DotInset = 14;  // from the tab's corner to the dot's centre
}

// Finds the prizes through the first offered prop's Category, just as SecMenu::ItemsOfCategory
// does. The two must agree, or a tab could promise a prize that its row does not show.
bool TabDots::HasNewPrize(const std::string& code) {
    const auto offered = Streategy::SelectPropArray(code);
    if (!offered || offered->empty() || !offered->front()) return false;
    for (const PropData& prize : DataHandler::HandleUserData(offered->front()->Category.value_or("")))
        if (PlayerPrefs::HasKey("late_" + prize.Id.value_or(""))) return true;
    return false;
}

void TabDots::Update() {
    const UIController* ui = UIController::Instance;
    const FirMenu* first = ui ? ui->FirMenu.Get() : nullptr;
    if (!first || !first->dataItems) return;
    // The drawn flag forces the first drawing even if the store's revision happens to equal the
    // initial 0.
    if (drawn && drawnRevision == PlayerPrefs::Revision() && drawnFor == ui->FirIndex) return;
    drawn = true;
    drawnRevision = PlayerPrefs::Revision();
    // Must be set before Redraw, which reads it to tell whose categories the second-level tabs
    // show.
    drawnFor = ui->FirIndex;
    Redraw(*first);
}

void TabDots::Redraw(const FirMenu& first) {
    const auto& entries = ItemsOf(first.dataItems->FirItems);
    const SecMenu* second = UIController::Instance->SecMenu.Get();
    for (int k = 0; k < static_cast<int>(first.Toggles.size()) && k < static_cast<int>(entries.size()); ++k) {
        const int categories = static_cast<int>(ItemsOf(entries[k].SecItems).size());
        bool any = false;
        for (int j = 0; j < categories; ++j) {
            // The code joins the two indices as text: tab 1 and category 2 give "12". The loop
            // goes on after a hit, because each visible second-level tab needs its own answer.
            const bool fresh = HasNewPrize(std::to_string(k) + std::to_string(j));
            any = any || fresh;
            if (k == drawnFor && second && j < static_cast<int>(second->Toggles.size()) && second->Toggles[j])
                ShowTabDot(*second->Toggles[j]->gameObject(), fresh);
        }
        if (first.Toggles[k]) ShowTabDot(*first.Toggles[k]->gameObject(), any);
    }
}

void TabDots::ShowTabDot(GameObject& tab, bool shown) {
    ShowRedDot(tab, shown);
    GameObject* dot = tab.Find("RedDot");
    auto* rect = dot ? dot->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = {0, 1};
    // Anchored to the top left corner, the dot moves 14 units right and 14 down.
    rect->anchoredPosition = {DotInset, -DotInset};
}

// Hiding never creates a dot.
void TabDots::ShowRedDot(GameObject& on, bool shown) {
    GameObject* dot = on.Find("RedDot");
    if (!dot && shown) {
        const std::string& blueprint = Singleton<ResourcesManager>::Instance()->RedDotBlueprint;
        if (!Prefab::Exists(blueprint)) return;
        dot = Prefab::Instantiate(blueprint, &on);
        // The fixed name lets the next call, ShowTabDot and ThirMenu::TakeRedDot find this dot
        // again.
        dot->name = "RedDot";
    }
    if (dot) dot->SetActive(shown);
}
