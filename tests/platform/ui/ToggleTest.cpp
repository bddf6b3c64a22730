// Toggles and toggle groups: value-changed events only on change, and the group's rules.
#include <string>
#include <vector>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/EngineTest.h"

namespace {
// Switches toggles by call and by click, and checks their states and events against the rules of
// their group. SetUp puts three toggles in one group, and their listeners write to the shared
// `events` list: "2+" means toggle 2 went on, "0-" that toggle 0 went off. States() gives one
// digit per toggle, so "001" means only the last is on. Most checks take the events out with
// std::exchange, so the next check starts from an empty list.
class ToggleTest : public EngineTest {
protected:
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* menu = GameObject::Create("Menu");
        group = menu->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            std::string name = "T";  // built piecewise: g++ 12 misreports `"T" + string` under -O2
            name += std::to_string(i);
            auto* toggle = GameObject::Create(name, menu)->AddComponent<Toggle>();
            // Joining comes before listening, so an event raised by joining would not be recorded.
            toggle->SetGroup(group);
            toggle->onValueChanged.AddListener([this, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
    }
    std::string States() const {
        std::string s;
        for (Toggle* t : toggles) s += t->isOn() ? '1' : '0';
        return s;
    }
};

TEST_F(ToggleTest, GroupRules) {
    struct Step {
        const char* what;
        bool allowSwitchOff;
        int toggle;  // -1: switch the whole group off
        bool value;
        const char* states;
        // Order counts: the toggle that gives way reports before the one that replaces it.
        std::vector<std::string> events;
    };
    const Step steps[] = {
        {"switching one on", false, 0, true, "100", {"0+"}},
        {"switching another on switches the first off", false, 2, true, "001", {"0-", "2+"}},
        {"the last one on cannot be switched off", false, 2, false, "001", {}},
        {"switching on what is on changes nothing", false, 2, true, "001", {}},
        {"with switch-off allowed it goes off", true, 2, false, "000", {"2-"}},
        {"and any can go on again", true, 1, true, "010", {"1+"}},
        {"set-all-off works even when switch-off is forbidden", false, -1, false, "000", {"1-"}},
    };
    // The steps share the same toggles, so each starts from the states the one before left; moving
    // a row changes what the later ones expect.
    for (const Step& step : steps) {
        group->allowSwitchOff = step.allowSwitchOff;
        if (step.toggle < 0) group->SetAllTogglesOff();
        else toggles[step.toggle]->SetIsOn(step.value);
        EXPECT_EQ(States(), step.states) << step.what;
        EXPECT_EQ(std::exchange(events, {}), step.events) << step.what;
    }
}

TEST_F(ToggleTest, ClicksFlipOnlyWhenAllowedAndWithoutNotifyIsSilent) {
    PointerEventData click;
    toggles[0]->OnPointerClick(click);
    toggles[0]->OnPointerClick(click);  // the group keeps its last toggle on
    EXPECT_EQ(States(), "100");
    toggles[1]->SetInteractable(false);
    // The click goes straight to the toggle, past any raycast, so the toggle itself has to refuse
    // it.
    toggles[1]->OnPointerClick(click);
    EXPECT_EQ(States(), "100");
    // Three clicks, one event: the refused ones must not report a change.
    EXPECT_EQ(std::exchange(events, {}), (std::vector<std::string>{"0+"}));

    toggles[2]->SetIsOnWithoutNotify(true);
    // The silent switch still obeys the group: toggle 0 goes off, and it too raises no event.
    EXPECT_EQ(States(), "001");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST_F(ToggleTest, CheckmarkShowsWhileOnAndTogglesOutsideAGroupSwitchFreely) {
    auto* alone = GameObject::Create("Alone")->AddComponent<Toggle>();
    Canvas* canvas = MakeCanvas();
    Image* mark = MakeImage("Checkmark", canvas->gameObject(), {0, 0}, {10, 10});
    alone->graphic = mark;
    alone->SetIsOn(true);
    EXPECT_TRUE(mark->enabled());
    alone->SetIsOn(false);
    EXPECT_FALSE(mark->enabled());
    EXPECT_FALSE(alone->isOn());
}
}

// A group or a toggle may be destroyed before the other without ever having woken (built under an
// inactive parent, as menu templates are), so no OnDestroy tells the other side.
TEST_F(ToggleTest, AGroupAndAToggleMayEachGoFirst) {
    GameObject* shelf = GameObject::Create("Shelf");
    // The shelf must be inactive before anything is created under it, or the components would
    // wake.
    shelf->SetActive(false);
    auto* unwoken = GameObject::Create("Unwoken", shelf)->AddComponent<ToggleGroup>();
    // Toggle 0 leaves the fixture's group here, which is why the final list of members lacks it.
    toggles[0]->SetGroup(unwoken);
    auto* sleeper = GameObject::Create("Sleeper", shelf)->AddComponent<Toggle>();
    sleeper->SetGroup(group);
    GameObject::Destroy(shelf);
    Frames(1);

    // The toggle outlived its group and must report none, not a pointer to the destroyed one.
    EXPECT_EQ(toggles[0]->group(), nullptr);
    toggles[0]->SetIsOn(true);  // alone now: nothing keeps it on
    toggles[0]->SetIsOn(false);
    toggles[1]->SetIsOn(true);
    // Goes through the members after the sleeper was destroyed; only toggle 1 is on, so "1-" is
    // the one event it adds.
    group->SetAllTogglesOff();
    EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{toggles[1], toggles[2]}));
    EXPECT_EQ(std::exchange(events, {}), (std::vector<std::string>{"0+", "0-", "1+", "1-"}));
}
