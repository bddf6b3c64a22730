/*
 * Lists the icons around the open category and feeds them to a SpritePrefetch over many frames.
 * Update restarts its count when the category changes, counts up to SettleFrames, makes one wish,
 * and steps the prefetch in the frames after that. While the menus are not out it returns at once
 * and keeps its state.
 */
#include "menus/dressup/IconPrefetch.h"

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "menus/UIController.h"
#include "menus/dressup/SecMenu.h"

std::vector<std::string> IconPrefetch::IconsNear(int firIndex, int secIndex) {
    std::vector<std::string> icons;
    if (!DataManager::Instance) return icons;
    const auto& firItems = ItemsOf(DataManager::Instance->DataItem.FirItems);
    if (firIndex < 0 || firIndex >= static_cast<int>(firItems.size())) return icons;
    const int count = static_cast<int>(ItemsOf(firItems[firIndex].SecItems).size());
    const auto add = [&](int k) {
        // The category code is the two indices written side by side: 2 and 3 give "23".
        const SecMenu::CategoryItems items = SecMenu::ItemsOfCategory(std::to_string(firIndex) + std::to_string(k));
        for (const PropData& prize : items.prizes)
            if (prize.IconPath) icons.push_back(*prize.IconPath);
        for (const auto& prop : items.props)
            if (prop && prop->IconPath) icons.push_back(*prop->IconPath);
    };
    // The open one, then one step on and one back, two steps, and so on.
    for (int step = 0; step < count; ++step) {
        // With 4 categories and number 1 open, the order is 1, 2, 0, 3.
        if (secIndex + step < count) add(secIndex + step);
        if (step > 0 && secIndex - step >= 0) add(secIndex - step);
    }
    return icons;
}

void IconPrefetch::Update() {
    const UIController* ui = UIController::Instance;
    if (!ui || !ui->SecThirdMenuIsExpanding) return;
    if (const std::string open = ui->CategoryCode(); open != openCategory) {
        openCategory = open;
        stood = 0;
        wished = false;
    }
    if (stood < SettleFrames) {
        ++stood;
    } else if (!wished) {
        prefetch.Want(IconsNear(ui->FirIndex, ui->SecIndex));
        wished = true;
    } else {
        prefetch.Step();
    }
}

void IconPrefetch::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["openCategory"] = openCategory;
    out["wanted"] = prefetch.wantedCount();
    out["held"] = prefetch.heldCount();
    out["heldPixels"] = prefetch.heldPixels();
    // Before the wish is made, the prefetch still speaks for the previous category.
    out["done"] = wished && prefetch.done();
}
