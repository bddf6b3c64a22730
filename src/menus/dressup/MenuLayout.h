// The game screen's menu area: the fold arrow, the three menu levels, the colour boxes, the
// collection panel's place and the lower button groups, with the item and swatch templates.
#pragma once

class GameObject;
class UIController;

// Template paths of the menus' items.
inline constexpr const char* ThirItemTogglePath = "Prefabs/ThirItemToggle";
inline constexpr const char* ThirItemBtnPath = "Prefabs/ThirItemBtn";
inline constexpr const char* LumpPath = "Prefabs/Lump";
inline constexpr const char* RedDotPath = "Prefabs/RedDot";

// Builds the menu area on the screen's canvas; `stageBackground` is the image behind the bodies.
void BuildMenuArea(UIController& screen, GameObject& stageBackground);
