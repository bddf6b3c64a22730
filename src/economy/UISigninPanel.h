// The fifteen-day sign-in calendar: one reward a calendar day, coins or a prop. Today's slot
// carries a tap button that opens the day's popup, which pays the reward and signs the day.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/ScalablePanel.h"
#include "platform/core/Ref.h"

class Button;
class Sprite;
struct SignItem;

class UISigninPanel : public ScalablePanel {
public:
    static constexpr float ShowDelay = 0.2f;

    // Object template paths of the prop-day and coin-day popups.
    std::string GetItemPopupBoxBlueprint;
    std::string GetCoinPopupBoxBlueprint;
    Ref<GameObject> SigninItemsContainer;
    std::vector<std::shared_ptr<Sprite>> StatusSprs;
    std::map<std::string, std::shared_ptr<Sprite>> StatusDic;
    Ref<Button> tapBtn;

    void RefreshSigninItemsStatus(GameObject& container, bool hasSigned, bool isCompleteSign);
    void TapHandler(const SignItem& signItem, GameObject& status);
    void SignIn(int day);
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
};
