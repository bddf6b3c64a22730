// The outfit collection: the menu under the game screen's menus (the row of slots, the slot
// panel, the scroll buttons and the index input), its cell template, and the display body
// with its own background and camera, off the stage.
#pragma once

class GameObject;
class UIController;

void BuildCollectionScreen(GameObject& canvas, UIController& screen);
