// One cell of the collection's recycling list: shows the slot it is bound to (its picture, a
// button that opens the slot panel and its number) or, past the last slot, the add cell.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LoopScrollRect.h"

class CollectionMenu;

class LoopScrollCallback : public Component, public ILoopScrollCell {
public:
    Ref<CollectionMenu> collectMenu;
    int index = 0;

    void ScrollCellIndex(int index) override;
    // The add cell's button: one new slot at the end of the row.
    void OnAddTemplateBtnClick();

    void Describe(nlohmann::json& out) const override;
};
