// What the first and second menu levels share: a row of tabs whose open tab the player cannot
// tap off, each tab reporting to one listener.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"

class Component;
class Toggle;
class ToggleGroup;

namespace TabRow {
// Takes the owner's own group when none is set, forbids switching off and listens to every tab
// for as long as the owner lives.
void Wire(Ref<ToggleGroup>& group, const Component& owner, const std::vector<Ref<Toggle>>& tabs,
          const std::function<void(bool)>& listener);
// The open tab's position among its siblings; -1 when none is open.
int OpenIndex(const ToggleGroup* group);
}
