// The first level of the prop menu: five tabs, each filling the second level with its
// categories.
#pragma once

#include <vector>

#include "data/CatalogueRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Toggle;
class ToggleGroup;

class FirMenu : public Component {
public:
    // The second-level menu's object; its children are the second-level tabs.
    Ref<GameObject> ChildMenu;
    // The first-level tabs, in tab order.
    std::vector<Ref<Toggle>> Toggles;
    Ref<ToggleGroup> Group;
    const Items* dataItems = nullptr;
    int index = 0;

    void ItemRespond(bool isOn);

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void FillSecondLevel(const FirItem& entry) const;
};
