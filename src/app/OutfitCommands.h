#pragma once

class Driver;

// The game screen's outfit tools on the current body: `undo` and `redo` (each answers whether a
// step was taken), `dice` (answers what is worn) and `pin [CODE on|off]` (answers the pinned
// categories).
void RegisterOutfitCommands(Driver& driver);
