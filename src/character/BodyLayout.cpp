/*
 * Turns the content's JSON layout into live objects. Read parses the record and checks its
 * top-level fields but keeps the body tree as raw JSON, so a bad node inside the tree surfaces
 * only when BuildInto walks it. AddHandles takes nothing from the record and works on a body that
 * BuildInto has already filled.
 */
#include "character/BodyLayout.h"

#include <stdexcept>

#include "character/drag/InteractionController.h"
#include "character/models/PropAssets.h"
#include "platform/core/GameObject.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using nlohmann::json;

// The doll's extent on the 8 x 13 unit body canvas, which the selection frame outlines.
constexpr Vector2 DollSize{4.2f, 11.9f};
// With a height of 11.9 around y = -0.15, the box runs from -6.1 to 5.8 in the body's own units.
constexpr Vector2 DollCentre{0, -0.15f};
constexpr int FrameOrder = 1000;  // above every layer of the body

void BuildNode(const json& node, GameObject& object) {
    // A node without "Layer" only groups its children; a "Tint" or "Sprite" on it is ignored.
    if (node.contains("Layer")) {
        auto* renderer = object.AddComponent<SpriteRenderer>();
        renderer->sortingLayerName = node.at("Layer").get<std::string>();
        renderer->sortingOrder = node.value("Order", 0);
        if (node.contains("Tint")) {
            const json& tint = node.at("Tint");
            renderer->color = {tint.at("r").get<std::uint8_t>(), tint.at("g").get<std::uint8_t>(),
                               tint.at("b").get<std::uint8_t>(), tint.at("a").get<std::uint8_t>()};
        }
        if (node.contains("Sprite")) renderer->sprite = PropAssets::LoadSprite(node.at("Sprite").get<std::string>());
    }
    // The parent's loop reads each child's "Name" and creates its object before recursing, so a
    // "Name" on the top node is not used and the given root keeps its own.
    for (const json& child : node.value("Children", json::array()))
        BuildNode(child, *GameObject::Create(child.at("Name").get<std::string>(), &object));
}
}

BodyLayout BodyLayout::Read() {
    const auto text = Resources::LoadText("Body/Layout");
    if (!text) throw std::runtime_error("the body layout Body/Layout is missing");
    try {
        // A syntax error, a missing key and a wrong type all throw types derived from
        // json::exception, so one catch covers them.
        const json record = json::parse(*text);
        return {record.at("Layers").get<std::vector<std::string>>(), record.at("InitalUpper").get<std::string>(),
                record.at("InitalLower").get<std::string>(), record.at("Body")};
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("the body layout Body/Layout is not valid: ") + error.what());
    }
}

void BodyLayout::BuildInto(GameObject& root) const {
    try {
        BuildNode(Body, root);
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("the body layout Body/Layout is not valid: ") + error.what());
    }
}

void BodyLayout::AddHandles(GameObject& body) {
    auto* collider = body.AddComponent<BoxCollider2D>();
    collider->size = DollSize;
    collider->offset = DollCentre;
    GameObject* frame = GameObject::Create("SelectedBox", &body);
    auto* renderer = frame->AddComponent<SpriteRenderer>();
    renderer->sprite = PropAssets::LoadSprite("UI/Drag/SelectedBox");
    renderer->sortingLayerName = "Front";
    renderer->sortingOrder = FrameOrder;
    frame->SetActive(false);
    body.AddComponent<InteractionController>();
}
