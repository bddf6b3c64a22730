// The game scene "Main": the stage (the data manager first, the camera, the background behind the
// world, the character with its design-time body), and over it the game screen's canvas with
// every screen's layout.
#pragma once

void BuildMainScene();
