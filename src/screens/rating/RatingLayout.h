// The rating panel over the game screen: five stars, a hint, and the buttons that rate or leave.
#pragma once

class GameObject;

// Builds the hidden panel on `gamePanel`.
GameObject* BuildRating(GameObject* gamePanel);
