#pragma once

class CommandRegistry;
class Game;

// The driver's input, capture and sound commands: tap, press, drag, release, pinch, twist, key,
// type, focus, screenshot and sounds. Each input runs the game's frames, so they need the game.
// Screen points are pixels from the bottom left, as the game's; "X,Y" gives one, an object path
// means its centre on screen.
void RegisterInputCommands(CommandRegistry& commands, Game& game);
