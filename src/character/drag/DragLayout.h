// The stage's drag-and-drop parts: the trash area, the parent of the colour boxes with the
// outside-press check, and the decoration layers with their spawner and templates.
#pragma once

class GameObject;
class GameScreenState;

// Keeps the trash area and the colour boxes' parent (made here when the menus made none) in the
// game screen's state.
void BuildDragAndDrop(GameObject& canvas, GameScreenState& screen);
