/*
 * Assembles the panels' common parts from the UiParts helpers, filling in their sprite folders and
 * sizes. Title and close button are placed from the plate's own size, so they follow plates of
 * different dimensions.
 */
#include "screens/ScreenParts.h"

#include <string>

#include "localisation/LocalisedWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace UiParts;

Button* ScreenParts::PlateButton(const char* name, GameObject* parent, const char* plate, const char* langKey, Vector2 position) {
    return UiParts::PlateButton(name, parent, std::string("UI/Economy/") + plate, langKey, position, 40);
}

GameObject* ScreenParts::PanelWithPlate(const char* name, GameObject* parent, const char* plate, const char* titleKey,
                                        Vector2 position) {
    GameObject* panel = Stretched(name, parent);
    panel->AddComponent<Image>()->color = Shade;
    GameObject* box = Picture("BacBox", panel, std::string("UI/Screens/") + plate, position)->gameObject();
    // The plates' header band: 130 units under the top edge, between two pins 90 units in from the sides.
    const Vector2 size = box->GetComponent<RectTransform>()->sizeDelta;
    // On a plate 800 high the title's centre is at 400 - 75 = 325, so it spans 270 to 380, within
    // the band. The 220 taken from the width is 90 for the pin and 20 of room on either side.
    Title(box, titleKey, {0, size.y / 2 - 75}, {size.x - 220, 110}, 58);
    panel->SetActive(false);
    return panel;
}

// Reads sizeDelta as the full size, so the box must not be stretched. For 860 x 760 the button
// stands at {370, 320}.
Button* ScreenParts::CloseButton(GameObject* box) {
    const Vector2 size = box->GetComponent<RectTransform>()->sizeDelta;
    return MakeButton(Picture("CloseBtn", box, "UI/Economy/CloseBtn", {size.x / 2 - 60, size.y / 2 - 60}));
}
