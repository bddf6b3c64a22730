/*
 * Turns its object by Speed degrees a second, scaled by frame time.
 */
#include "menus/Rotator.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"

void Rotator::Update() { transform().localRotation -= Speed * Time::deltaTime; }

void Rotator::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Speed"] = Speed;
}
