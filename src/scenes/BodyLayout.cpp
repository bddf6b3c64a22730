/*
 * Turns the JSON resource "Body/Layout" into a tree of game objects. Read checks the top-level
 * keys and keeps the "Body" node as raw JSON; BuildInto walks that node later, so a mistake inside
 * it shows up only then. Both rethrow JSON errors as runtime_error naming the resource.
 */
#include "scenes/BodyLayout.h"

#include <stdexcept>

#include "character/PropAssets.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using nlohmann::json;

// Sets up the object for this node, then creates and fills its children depth first. A node
// without "Layer" gets no renderer, and its "Order", "Tint" and "Sprite" are not read.
void BuildNode(const json& node, GameObject& object) {
    if (node.contains("Layer")) {
        auto* renderer = object.AddComponent<SpriteRenderer>();
        renderer->sortingLayerName = node.at("Layer").get<std::string>();
        renderer->sortingOrder = node.value("Order", 0);
        if (node.contains("Tint")) {
            // A tint needs all four channels; a missing one throws.
            const json& tint = node.at("Tint");
            renderer->color = {tint.at("r").get<std::uint8_t>(), tint.at("g").get<std::uint8_t>(),
                               tint.at("b").get<std::uint8_t>(), tint.at("a").get<std::uint8_t>()};
        }
        if (node.contains("Sprite")) renderer->sprite = PropAssets::LoadSprite(node.at("Sprite").get<std::string>());
    }
    // "Children" may be absent, but each child must have a "Name".
    for (const json& child : node.value("Children", json::array()))
        BuildNode(child, *GameObject::Create(child.at("Name").get<std::string>(), &object));
}
}

BodyLayout BodyLayout::Read() {
    const auto text = Resources::LoadText("Body/Layout");
    if (!text) throw std::runtime_error("the body layout Body/Layout is missing");
    try {
        const json record = json::parse(*text);
        return {record.at("Layers").get<std::vector<std::string>>(), record.at("InitalUpper").get<std::string>(),
                record.at("InitalLower").get<std::string>(), record.at("Body")};
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("the body layout Body/Layout is not valid: ") + error.what());
    }
}

// When this throws, the objects built up to that point stay under the root.
void BodyLayout::BuildInto(GameObject& root) const {
    try {
        BuildNode(Body, root);
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("the body layout Body/Layout is not valid: ") + error.what());
    }
}
