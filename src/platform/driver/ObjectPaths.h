// Object paths as the driver speaks them: segments joined by "/" from a root. A segment is a
// name ("Item", any child of that name), a name and index ("Item[2]", the third child named
// Item), a position ("#3", the fourth child whatever its name) or "**" (any number of levels,
// so "**/Name" finds Name at any depth). Roots count as the children of the world.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;

// A path that reaches this object and no other: a name where it is unique among its
// siblings, a name and index where siblings share it, a position where the name cannot be
// typed as a segment.
std::string PathOf(const GameObject& object);
// The objects at the path in tree order, each once.
std::vector<GameObject*> FindByPath(std::string_view pattern);
// The first object at the path; throws DriverError when there is none.
GameObject& RequireObject(std::string_view pattern);
// Active flags, transform, children, where it shows on screen and every component's visible fields.
nlohmann::json DescribeObject(const GameObject& object);
