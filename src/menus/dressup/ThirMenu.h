// The third level of the prop menu: the items of the open category. Choosing an item dresses
// the current body and opens its colour box; dropping one takes the prop off where the
// category allows it; a decoration item spawns a decoration.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/outfits/OutfitStep.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Toggle;
class ToggleGroup;
struct UnitModel;

class ThirMenu : public Component {
public:
    // Element 0 is the general colour box, element 2 the eye colour box.
    std::vector<Ref<GameObject>> ColorBoxes;
    // While true, item toggles changing do nothing.
    bool IsSimulative = false;
    // The stage background image.
    Ref<GameObject> BackgroundTran;
    std::vector<Ref<Toggle>> ToggleList;

    static constexpr float NarrowBoxWidth = 300, MiddleBoxWidth = 400, WideBoxWidth = 462.4f;

    void ThirItemToggleRespond(bool isOn);
    void ThirItemBtnRespond(GameObject& item);
    // Lists the item toggles, in order.
    void Initialize();
    // Scrolls the list back to its start: a new category shows its first items, however far the
    // last one was scrolled.
    void ShowFirstItem();
    // Shows the current body's recorded item of the open category as chosen; the body already
    // wears it, so nothing is dressed.
    void ShowChosen();
    // A colour box belongs to the prop it was opened for: another category closes it.
    void CloseColorBoxes();
    // The colour box that opens for the prop, none when it has no colours; `width` becomes the
    // width it opens at (0: its own).
    GameObject* BoxFor(const UnitModel& prop, float& width) const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    void Choose();
    void Drop();
    void OpenColorBox(const UnitModel& prop);
    static void TakeRedDot(GameObject& item, const std::string& id);

    static constexpr const char* BackgroundCategory = "45";

    Ref<GameObject> boxRect;
    // Open from the drop of a switch until the choice that completes it.
    std::optional<OutfitStep> switching;
    Ref<ToggleGroup> group;
    int index = 0;
    std::string category;
};
