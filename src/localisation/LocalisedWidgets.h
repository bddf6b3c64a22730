// The screens' localised labels and buttons, on top of the engine's widget kit.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Widgets.h"

class Button;
class GameObject;
class Text;

namespace UiParts {

using Palette::Cream;
using Palette::Plum;
using Palette::Shade;
using Widgets::Fitted;
using Widgets::MakeButton;
using Widgets::Picture;
using Widgets::Rect;
using Widgets::Stretched;

// A centred plum text of the language file's `langKey`, or plain when the key is empty.
Text* Label(const char* name, GameObject* parent, const std::string& langKey, Vector2 position, Vector2 size, int fontSize,
            Color color = Plum);
// A plate's title, fitted to the header area `size` around `position`, clear of the plate's ornaments.
Text* Title(GameObject* plate, const std::string& langKey, Vector2 position, Vector2 size, int fontSize, Color color = Plum);
// A pill button on `plate` ("UI/Economy/ConfirmBtn") with its fitted label.
Button* PlateButton(const char* name, GameObject* parent, const std::string& plate, const char* langKey, Vector2 position,
                    int fontSize);
// A popup's pill button with its label; `video` puts the film sign in front of the label.
Button* PillButton(const char* name, GameObject* parent, const char* langKey, Vector2 position, bool video);

}  // namespace UiParts
