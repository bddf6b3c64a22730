// The second level of the prop menu: the category tabs of the open first-level tab. Choosing
// one fills the third level with the category's items, one frame later.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/Streategy.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Toggle;
class ToggleGroup;

class SecMenu : public Component {
public:
    // What a category's third level shows, in order: the player's prizes of it, then its offer.
    struct CategoryItems {
        std::vector<PropData> prizes;
        ModelArray props;
    };
    static CategoryItems ItemsOfCategory(const std::string& code);

    // The second-level tabs, in tab order.
    std::vector<Ref<Toggle>> Toggles;
    // The third-level content; it carries the ThirMenu and the third-level toggle group.
    Ref<GameObject> ChildMenu;
    // Object template paths of a decoration item and of a wearable item.
    std::string ThirItemBtn;
    std::string ThirItemToggle;
    Ref<ToggleGroup> Group;
    const Items* dataItems = nullptr;
    // The offered props of the open category.
    ModelArray propArray;
    int index = 0;

    void SecItemRespond(bool isOn);
    // Empties the third level and fills it again one frame later.
    void SpawnChildMenu();
    // A tap on a prop item's lock: buy the prop with coins, after a confirmation.
    void OnCoinBtnClick(GameObject& item, const std::shared_ptr<BaseModel>& baseProp);

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    Routine FillThirdLevel();
    bool HasDyingItems() const;
    GameObject* MakeItem(const std::string& blueprint, const PropFields& prop, int position, bool isToggle);
    void ShowLock(GameObject& item, const std::shared_ptr<BaseModel>& prop);

    RoutineHandle filling;
};
