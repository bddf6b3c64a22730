/*
 * Sends text commands to the driver and checks its JSON answers, which carry "ok" and then a
 * record, a list or an error. The fixture creates the native bridge but no data manager, so a test
 * that needs records starts one itself.
 */
#include <gtest/gtest.h>

#include "app/Driver.h"
#include "app/Game.h"
#include "data/DataDirFixture.h"
#include "screens/bridges/JcManager.h"

namespace {

class DataCommands : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        GameObject::Create("JcManager")->AddComponent<JcManager>();
    }
    nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver.Execute(line)); }

    // Declared before the driver, which refers to it: members are built in this order and
    // destroyed in reverse.
    Game game{Options{}};
    Driver driver{game};
};

TEST_F(DataCommands, PrintTheLoadedRecords) {
    // Asked before any data manager runs, so the command must refuse.
    auto before = Run("data user");
    EXPECT_FALSE(before["ok"]);
    EXPECT_NE(before["error"].get<std::string>().find("Main"), std::string::npos);

    auto& manager = StartDataManager();
    manager.DataUser.GachaCoin = 321;
    EXPECT_EQ(Run("data user")["record"]["GachaCoin"], 321);
    EXPECT_TRUE(Run("data unlocked")["record"]["UnlockedVideoItemList"].is_array());
    EXPECT_EQ(Run("data late")["record"]["Skin"]["Id"], "000001");
    EXPECT_TRUE(Run("data initial")["record"]["Outer"].is_null());
    EXPECT_TRUE(Run("data library")["record"]["TemplateList"].empty());
    // An unknown record name and a missing one are both refused.
    EXPECT_FALSE(Run("data coins")["ok"]);
    EXPECT_FALSE(Run("data")["ok"]);
}

TEST_F(DataCommands, ListWhatReachedTheNativeSideSinceTheLastAsk) {
    JcManager::Instance->ShowToast("fail to save data");
    JcManager::Instance->CopyToScreenshots("/tmp/a.png", "a.png");

    auto calls = Run("native")["calls"];
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "showToast");
    EXPECT_EQ(calls[0]["args"], nlohmann::json::array({"fail to save data", "0"}));
    EXPECT_EQ(calls[1]["result"], true);
    EXPECT_TRUE(Run("native")["calls"].empty());
    // The toast is still here after "native" emptied its own list: the two are drained separately.
    EXPECT_EQ(Run("toasts")["toasts"], nlohmann::json::array({"fail to save data"}));
    EXPECT_TRUE(Run("toasts")["toasts"].empty());

    NativeSide::Install(nullptr);
    EXPECT_FALSE(Run("native")["ok"]);
}

}  // namespace
