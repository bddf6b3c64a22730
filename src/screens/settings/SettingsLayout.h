// The settings panel over the game screen: the music and sound switches, the social pages, the
// support mails, the privacy policy and the version.
#pragma once

class GameObject;
class UIGame;

// Builds the hidden panel on `gamePanel`; the mails are sent by the game screen.
GameObject* BuildSettings(UIGame& game, GameObject* gamePanel);
