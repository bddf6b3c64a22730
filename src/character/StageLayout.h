// What the start and game scenes both stage: the background behind the world, and the
// character whose body is drawn in the content's layout.
#pragma once

class BodyController;
class GameObject;
struct BodyLayout;

namespace Stage {
// A canvas behind the world holding the stage's background picture, which covers the screen.
GameObject* BuildBackground();
// The character object with its controller, which shows the stage on `background`.
BodyController* BuildCharacter(const BodyLayout& layout, GameObject* background);
// Fills `body` with the layout's slots, drawn together in the layout's order.
void DrawBody(GameObject& body, const BodyLayout& layout);
}
