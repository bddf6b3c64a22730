#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "economy/coins/EconomyManager.h"

namespace {

struct Display : IRefreshCoin {
    std::string name;
    std::vector<std::string>* seen;
    std::function<void()> also;
    Display(std::string name, std::vector<std::string>* seen) : name(std::move(name)), seen(seen) {}
    void RefreshCoin() override {
        seen->push_back(name);
        if (also) also();
    }
};

class Economy : public ::testing::Test {
protected:
    void TearDown() override { EconomyManager::CoinServers.clear(); }
    std::vector<std::string> seen;
};

TEST_F(Economy, OneRedrawUpdatesEveryDisplayInRegistrationOrder) {
    Display game("game", &seen), gacha("gacha", &seen);
    EconomyManager::CoinServers = {&game, &gacha};
    EconomyManager::RefreshAllCoin();
    EXPECT_EQ(seen, (std::vector<std::string>{"game", "gacha"}));
}

// A display that goes away during a redraw takes the next one with it: that one is skipped,
// and one added meanwhile waits for the next redraw.
TEST_F(Economy, DisplaysRemovedOrAddedDuringARedrawAreNotCalledInIt) {
    Display first("first", &seen), second("second", &seen), late("late", &seen);
    auto& servers = EconomyManager::CoinServers;
    first.also = [&] {
        servers.erase(std::remove(servers.begin(), servers.end(), &second), servers.end());
        servers.push_back(&late);
    };
    servers = {&first, &second};
    EconomyManager::RefreshAllCoin();
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    first.also = nullptr;
    EconomyManager::RefreshAllCoin();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "late"}));
}

// A display's registration is its place among the displays: it keeps exactly one while it is
// held or moved, and none once it is reset or gone, whichever comes first.
TEST_F(Economy, ARegistrationHoldsOnePlaceUntilItGoes) {
    Display kept("kept", &seen), gone("gone", &seen);
    CoinRegistration keptPlace = EconomyManager::Register(kept);
    {
        CoinRegistration first = EconomyManager::Register(gone);
        CoinRegistration moved = std::move(first);
        EXPECT_EQ(EconomyManager::CoinServers, (std::vector<IRefreshCoin*>{&kept, &gone}));
        first.Reset();  // moved from: holds nothing
        EXPECT_EQ(EconomyManager::CoinServers.size(), 2u);
    }
    EconomyManager::RefreshAllCoin();
    keptPlace.Reset();
    keptPlace.Reset();
    EconomyManager::RefreshAllCoin();
    EXPECT_EQ(seen, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(EconomyManager::CoinServers.empty());
}
}  // namespace
