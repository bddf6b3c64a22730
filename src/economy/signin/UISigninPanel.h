// The fifteen-day sign-in calendar: one reward a calendar day, coins or a prop. Today's slot
// carries a tap button that opens the day's popup, which pays the reward and signs the day.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/ScalablePanel.h"
#include "platform/core/Ref.h"

class Button;
class PlayerSave;
class Sprite;
class Text;
struct SignItem;

class UISigninPanel : public ScalablePanel {
public:
    static constexpr float ShowDelay = 0.2f;

    // Object template paths of the prop-day and coin-day popups.
    std::string GetItemPopupBoxBlueprint;
    std::string GetCoinPopupBoxBlueprint;
    Ref<GameObject> SigninItemsContainer;
    // Under the calendar: tap today's gift while it waits, come back tomorrow once it is taken.
    Ref<Text> HintText;
    std::vector<std::shared_ptr<Sprite>> StatusSprs;
    std::map<std::string, std::shared_ptr<Sprite>> StatusDic;
    Ref<Button> tapBtn;

    void RefreshSigninItemsStatus(GameObject& container, bool hasSigned, bool isCompleteSign);
    void TapHandler(const SignItem& signItem, GameObject& status);
    // Signs slot `day` on `tapDate` (the local date its slot was tapped) with `coins` and what
    // `grant` adds, as one save; then reports it and paints the slot. False when the save
    // failed: nothing is signed and today's slot takes a tap again.
    bool SignIn(int day, const std::string& tapDate, int coins = 0, const std::function<void(PlayerSave&)>& grant = nullptr);
    void OnCloseBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine GrowIn();
    // Writes each slot's day label, reward picture and amount from the sign-in catalogue.
    void ShowRewards();
    void ShowStatus(GameObject& slot, const char* status);
    // The hint's language key for a calendar in this state.
    void ShowHint(const char* langKey);
};
