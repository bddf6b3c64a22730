// The share panel over the game screen: the picture of the stage and the buttons that share or save it.
#pragma once

class GameObject;
class UIGame;

// Builds the hidden panel on `gamePanel`; its picture and save buttons are the game screen's, and
// closing it now and then opens the rating panel, `rating`.
GameObject* BuildShare(UIGame& game, GameObject* gamePanel, GameObject* rating);
