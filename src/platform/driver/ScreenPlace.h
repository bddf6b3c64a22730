// Where an object shows on screen, for the pointer commands and for `get`. Screen points are
// pixels from the bottom left, as the game's.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/render/Graphics.h"

class GameObject;

// Its bounds and the point a pointer command aims at, the centre.
struct ScreenPlace {
    Vector2 point;
    ScreenRect rect;
};
// A user-interface element's rectangle, else its collider's or sprite's bounds seen by the main
// camera, else its position; none for a world object when no camera shows it.
std::optional<ScreenPlace> FindScreenPlace(const GameObject& object);
nlohmann::json ToJson(Vector2 point);
// [x, y, width, height]
nlohmann::json ToJson(const ScreenRect& rect);
