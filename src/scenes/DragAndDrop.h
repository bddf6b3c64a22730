// The stage's drag-and-drop parts: the trash area, the parent of the colour boxes with the
// outside-press check, and the decoration layers with their spawner and templates.
#pragma once

class GameObject;
class UIController;

void BuildDragAndDrop(GameObject& canvas, UIController& screen);
