// The pins of the outfit categories: the pin button beside the third level pins or frees the open
// category, and a pinned category's tab in the second level shows a pin in its corner. The dice
// keep what a pinned category wears.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CategoryPins : public Component {
public:
    Ref<GameObject> PinBtn;
    // The pin marks of the second-level tabs, in tab order.
    std::vector<Ref<GameObject>> Marks;

    void OnPinBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool IsPinnable(const std::string& code) const;

    std::vector<std::string> pinnable;
    // What the button and the marks show, read for this category after this many pin changes.
    std::string shownCategory;
    int shownChanges = -1;
};
