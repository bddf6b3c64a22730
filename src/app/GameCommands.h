#pragma once

class CommandRegistry;
class Game;

// Every part's driver commands, added in one list so a reader sees them all in one place.
void RegisterGameCommands(CommandRegistry& commands, Game& game);
