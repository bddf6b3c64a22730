// The outfit tools' buttons on the game screen.
#pragma once

class GameObject;
class UIController;

// Undo, the dice and redo stand in the top row between the coin box and the gacha button, so they can be
// reached while the menus are out; they go with the other buttons in full-screen mode.
void BuildOutfitButtons(GameObject& gamePanel, GameObject& fadeBtns);
// The pin button beside the third level and a pin mark on each second-level tab.
void BuildCategoryPins(GameObject& gamePanel, UIController& screen);
