// What the start and game scenes both stage: the background behind the world, and the
// character whose body is drawn in the content's layout. The game scene's stage also has the
// data manager, its camera, and the object template of a new body.
#pragma once

// The object template path of a new body.
inline constexpr const char* BodyTemplatePath = "Prefabs/Body";

// Registers the body template; its bodies start in the initial outfit.
void RegisterBodyTemplate();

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

// The objects of the game scene's stage that the screens over it use.
struct GameStage {
    GameObject* camera;
    GameObject* background;
    GameObject* character;
};
// The game scene's stage: the data manager first, so that it wakes before every other component
// of the scene, the camera, the background, and the character with its first body, in the
// initial outfit. The character and its bodies go on across scene loads.
GameStage BuildGameStage();
}  // namespace Stage
