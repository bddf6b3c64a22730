/*
 * Wires a row of tabs to one listener, which hears tabs going off as well as on, and translates
 * the group's open tab into its place in the row.
 */
#include "menus/dressup/TabRow.h"

#include "data/Misc.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace TabRow {
void Wire(Ref<ToggleGroup>& group, const Component& owner, const std::vector<Ref<Toggle>>& tabs,
          const std::function<void(bool)>& listener) {
    if (!group) group = owner.GetComponent<ToggleGroup>();
    if (group) group->allowSwitchOff = false;
    for (const auto& tab : tabs)
        if (tab) tab->onValueChanged.AddListener(owner, listener);
}

int OpenIndex(const ToggleGroup* group) {
    const Toggle* open = Misc::GetActiveToggleFromGroup(group);
    // All siblings count, so other objects placed before the tabs would shift the index.
    return open ? open->gameObject()->GetSiblingIndex() : -1;
}
}
