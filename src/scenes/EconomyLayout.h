#pragma once

class GameObject;

// The coin economy on the game screen: the unlock popups' and the flying coin's templates, the
// coin group on the screen's root and the coin display with its coin button.
void BuildEconomy(GameObject& screenRoot);
