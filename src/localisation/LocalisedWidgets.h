// The kit's labels and buttons that speak the player's language: each text comes from the
// language files by its key, through a Locializer.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Widgets.h"

class Button;
class GameObject;
class Text;

namespace Widgets {
// A centred label of the language file's `langKey` that takes no presses.
Text* LocalisedLabel(const char* name, GameObject* parent, const std::string& langKey, Vector2 position, Vector2 size,
                     int fontSize, Color color = Palette::Plum, Vector2 anchor = Centre, Vector2 pivot = Centre);
// A plate's title, fitted to the header area `size` around `position`, clear of the plate's ornaments.
Text* Title(GameObject* plate, const std::string& langKey, Vector2 position, Vector2 size, int fontSize,
            Color color = Palette::Plum);
// A button drawn by the picture `plate` ("UI/Economy/ConfirmBtn") at its own size, with its fitted label.
Button* PlateButton(const char* name, GameObject* parent, const std::string& plate, const char* langKey, Vector2 position,
                    int fontSize);
// A popup's pill button with its label; `video` puts the film sign in front of the label.
Button* PillButton(const char* name, GameObject* parent, const char* langKey, Vector2 position, bool video);
}  // namespace Widgets

// What the layouts not yet built from the kit call.
namespace UiParts {
using namespace Widgets;
using Palette::Cream;
using Palette::Plum;
using Palette::Shade;
// A localised label, or a plain one when the key is empty.
Text* Label(const char* name, GameObject* parent, const std::string& langKey, Vector2 position, Vector2 size, int fontSize,
            Color color = Plum);
}  // namespace UiParts
