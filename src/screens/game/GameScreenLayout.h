// The game screen's own layer over the menus, on "GamePanel": the corner buttons (coins, the
// gift, settings, gacha), the edit, body, screenshot and full-screen buttons, and the share,
// settings, rating and guide panels. The panels that come later (the sign-in) go on top.
#pragma once

class GameObject;
class UIController;
class UIGacha;

void BuildGameScreen(GameObject& gamePanel, UIController& screen, UIGacha& gacha);
