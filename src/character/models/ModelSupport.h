// What the prop models and outfits reach: the single instances, slots by path, renderers.
#pragma once

#include <string_view>

#include "platform/io/Nullable.h"

class BodyController;
class BodyDecorator;
class DataManager;
class GameObject;
class SpriteRenderer;

namespace ModelSupport {
// The single instances; their absence is an error, not a crash.
BodyController& Controller();
DataManager& Data();
// The descendant of `body` at a slot path; a missing one is an error naming it.
GameObject& SlotOf(GameObject& body, std::string_view path);
// The slot of a prop's Category.
GameObject& CategorySlot(GameObject& body, const NullableString& path);
SpriteRenderer& RendererOf(GameObject& object);
// The slot's own picture is set.
bool ShowsSprite(GameObject& slot);
BodyDecorator* DecoratorOf(GameObject* body);
}
