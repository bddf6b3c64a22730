#pragma once

class GameObject;
class UIController;

// The sign-in calendar "GamePanel/SigninPanel" with its fifteen day slots, hidden until the
// game opens it, and the templates of its two reward popups.
void BuildSigninPanel(GameObject& gamePanel, UIController& screen);
