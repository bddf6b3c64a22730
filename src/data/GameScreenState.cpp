/*
 * Turns the two menu indices into a category code and into a body's matching grandchild; an index
 * outside the children gives null.
 */
#include "data/GameScreenState.h"

#include "platform/core/GameObject.h"

std::string GameScreenState::CategoryCode() const { return std::to_string(FirIndex) + std::to_string(SecIndex); }

GameObject* GameScreenState::MenuSlot(const GameObject& body) const {
    if (FirIndex < 0 || FirIndex >= body.childCount()) return nullptr;
    const GameObject* group = body.GetChild(FirIndex);
    return SecIndex >= 0 && SecIndex < group->childCount() ? group->GetChild(SecIndex) : nullptr;
}
