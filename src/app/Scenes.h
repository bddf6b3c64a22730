// Registers the game's scenes ("Start" and "Main") and object templates with the engine, and
// installs the prop behaviour they dress bodies with.
#pragma once

void RegisterScenes();
