/*
 * Shows the player's coin balance and registers with EconomyManager's list of displays while
 * enabled.
 */
#include "economy/CoinDisplay.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "platform/ui/Text.h"

void CoinDisplay::OnEnable() {
    EconomyManager::CoinServers.push_back(this);
    // Catches up with coin changes made while this display was not in the list.
    RefreshCoin();
}

void CoinDisplay::OnDisable() {
    auto& servers = EconomyManager::CoinServers;
    // The list holds plain pointers, so a disabled display must take itself out.
    servers.erase(std::remove(servers.begin(), servers.end(), this), servers.end());
}

void CoinDisplay::RefreshCoin() {
    // Without a text or a data manager the shown text stays as it was.
    if (Text* text = CoinText.Get(); text && DataManager::Instance)
        text->text = std::to_string(DataManager::Instance->DataUser.GachaCoin);
}

void CoinDisplay::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["GachaCoin"] = CoinText ? CoinText->text : "";
}
