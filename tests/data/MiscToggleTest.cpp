// The switched-on toggle of a group, as the menus ask for it.
#include <gtest/gtest.h>

#include "data/Misc.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {

TEST(MiscToggle, GetActiveToggleFromGroup) {
    Debug::SetEcho(false);
    World::Instance().Clear();
    GameObject* menu = GameObject::Create("Menu");
    auto* group = menu->AddComponent<ToggleGroup>();
    // The group must accept having nothing switched on: the test expects null both before a tab is
    // on and after tabs[1] is switched off again.
    group->allowSwitchOff = true;
    std::vector<Toggle*> tabs;
    for (const char* name : {"tab0", "tab1", "tab2"}) {
        tabs.push_back(GameObject::Create(name, menu)->AddComponent<Toggle>());
        tabs.back()->SetGroup(group);
    }
    EXPECT_EQ(Misc::GetActiveToggleFromGroup(group), nullptr);
    tabs[2]->SetIsOn(true);
    EXPECT_EQ(Misc::GetActiveToggleFromGroup(group), tabs[2]);
    // tabs[2] is still on at this point and is not switched off by hand, so the answer also
    // depends on the group letting the newest toggle take over.
    tabs[1]->SetIsOn(true);
    EXPECT_EQ(Misc::GetActiveToggleFromGroup(group), tabs[1]);
    tabs[1]->SetIsOn(false);
    EXPECT_EQ(Misc::GetActiveToggleFromGroup(group), nullptr);
    // A null group is a valid question and gives null.
    EXPECT_EQ(Misc::GetActiveToggleFromGroup(nullptr), nullptr);
    World::Instance().Clear();
}

}  // namespace
