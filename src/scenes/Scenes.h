// Registers the game's scenes ("Start" and "Main") and object templates with the engine.
#pragma once

void RegisterScenes();
