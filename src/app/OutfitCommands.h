#pragma once

class Driver;

// `undo` and `redo`: the game screen's outfit tools on the current body; each answers whether a
// step was taken.
void RegisterOutfitCommands(Driver& driver);
