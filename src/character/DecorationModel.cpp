/*
 * Hands a decoration's sprite and the menu's SecIndex to the scene's spawner; the spawner and the
 * UIController must both exist first, or it throws std::logic_error.
 */
#include <stdexcept>

#include "character/IDecorationSpawner.h"
#include "character/PropAssets.h"
#include "data/Models.h"
#include "menus/UIController.h"

void DecorationModel::Spawn() const {
    if (!IDecorationSpawner::Current) throw std::logic_error("no decoration spawner in the scene");
    if (!UIController::Instance) throw std::logic_error("no UIController for the decoration category");
    IDecorationSpawner::Current->SpawnDecoration(UIController::Instance->SecIndex, PropAssets::LoadSprite(ResPath));
}
