// The game scene "Main": the data manager first, the camera, the stage background behind the
// world, the character with its design-time body, and the game screen's canvas.
#pragma once

// The object template path of a new body.
inline constexpr const char* BodyTemplatePath = "Prefabs/Body";

void BuildMainScene();
// Registers the body template; its bodies start in the initial outfit.
void RegisterBodyTemplate();
