// The driver's input, capture and sound commands: tap, press, drag, release, pinch, twist, key,
// type, focus, screenshot and sounds. Screen points are pixels from the bottom left, as the
// game's; "X,Y" gives one, an object path means its centre on screen.
#pragma once

class Driver;
class Game;
class GameObject;
struct Vector2;

void AddInputCommands(Driver& driver, Game& game);
// Where the object shows on screen: a user-interface element's rectangle centre, else its
// collider's or sprite's centre seen by the main camera. Throws DriverError when it has none.
Vector2 ScreenPointOf(const GameObject& object);
