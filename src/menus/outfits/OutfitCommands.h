#pragma once

class CommandRegistry;

// The game screen's outfit tools on the current body: `undo` and `redo` (each answers whether a
// step was taken), `dice` (answers what is worn), `outfit-code [CODE]` (the body's code, or wears one and
// answers the pieces left locked) and `pin [CODE on|off]` (answers the pinned
// categories).
void RegisterOutfitCommands(CommandRegistry& commands);
