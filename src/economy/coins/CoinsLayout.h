#pragma once

class GameObject;

// The coin economy on the game screen: the unlock popups' and the flying coin's templates and
// the coin group on the screen's root (the game screen lays out the coin button they fly to).
void BuildEconomy(GameObject& screenRoot);
