// The guide over the game screen: five pages in a strip, the arrows and dots that turn them, and
// the button that ends it.
#pragma once

class GameObject;

// Builds the hidden panel on `gamePanel`.
GameObject* BuildGuide(GameObject* gamePanel);
