// The body's object tree as the content build lays it out in "Body/Layout": slot groups,
// slots and their layers, drawing layers, and the default undershirt and underpants.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;

struct BodyLayout {
    std::vector<std::string> Layers;
    std::string InitalUpper;
    std::string InitalLower;
    nlohmann::json Body;

    // Reads "Body/Layout"; a missing or malformed record is an error naming what is wrong.
    static BodyLayout Read();

    // Fills `root` with the body's slots, which all sit at the body's origin.
    void BuildInto(GameObject& root) const;
    // Makes a stage body pressable: a collider over the doll, the drag handler and the hidden
    // selection frame "SelectedBox", placed after the slot groups (slots are found by child index).
    static void AddHandles(GameObject& body);
};
