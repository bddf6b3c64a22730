// Object paths as the driver speaks them: names joined by "/" from a root; "**" matches any
// number of levels, so "**/Name" finds Name at any depth.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;

std::string PathOf(const GameObject& object);
std::vector<GameObject*> FindByPath(std::string_view pattern);
// The first object at the path; throws DriverError when there is none.
GameObject& RequireObject(std::string_view pattern);
// Active flags, transform, children and every component's visible fields.
nlohmann::json DescribeObject(const GameObject& object);
