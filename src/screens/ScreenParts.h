// What the game screen's panels share: a panel over the whole screen with its plate and title,
// the plates' pill buttons and the close button.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Button.h"

class GameObject;

namespace ScreenParts {
// A pill button from the popups' plates ("UI/Economy/<plate>") with a localised label.
Button* PlateButton(const char* name, GameObject* parent, const char* plate, const char* langKey, Vector2 position);
// A panel over the whole screen: a shade that takes every press, and its plate
// ("UI/Screens/<plate>", named "BacBox") as the first child, under its title.
GameObject* PanelWithPlate(const char* name, GameObject* parent, const char* plate, const char* titleKey, Vector2 position = {});
// The close button in the plate's top right corner.
Button* CloseButton(GameObject* box);
// The close button, calling the panel's `onClick`.
template <class Panel>
void Close(GameObject* box, Panel& panel, void (Panel::*onClick)()) {
    CloseButton(box)->onClick.AddListener(panel, onClick);
}
}  // namespace ScreenParts
