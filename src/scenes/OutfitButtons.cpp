#include "scenes/OutfitButtons.h"

#include "menus/outfits/OutfitTools.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiParts.h"

using namespace UiParts;

namespace {
// A little smaller than the corners' buttons: three fit between the coin box and the gacha button.
// They keep to the gacha button on wide screens, which give the room on the left.
constexpr float ButtonSize = 120;
constexpr float TopRowY = -90;

GameObject* RoundButton(const char* name, GameObject* parent, float x, void (*click)(OutfitTools&), OutfitTools& tools) {
    Image* image = Picture(name, parent, std::string("UI/Game/") + name, {x, TopRowY}, {1, 1});
    image->GetComponent<RectTransform>()->sizeDelta = {ButtonSize, ButtonSize};
    OutfitTools* owner = &tools;
    MakeButton(image)->onClick.AddListener([owner, click] { click(*owner); });
    return image->gameObject();
}
}

void BuildOutfitButtons(GameObject& gamePanel, GameObject& fadeBtns) {
    auto* tools = gamePanel.AddComponent<OutfitTools>();
    GameObject* row = Stretched("OutfitBtns", &fadeBtns);
    tools->UndoBtn = RoundButton(
        "UndoBtn", row, -652, [](OutfitTools& t) { t.OnUndoBtnClick(); }, *tools);
    tools->RedoBtn = RoundButton(
        "RedoBtn", row, -392, [](OutfitTools& t) { t.OnRedoBtnClick(); }, *tools);
    tools->UndoBtn->SetActive(false);
    tools->RedoBtn->SetActive(false);
}
