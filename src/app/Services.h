// Scene objects that carry the game's services rather than anything the player sees.
#pragma once

// The native bridge and the social and attribution starters, kept alive across scene loads.
void BuildSurvivingServices();
// The sound effects and the background music of a scene.
void BuildAudio();
// The shared look-ups of the game screen, with the atlases the content build packs.
void BuildResources();
