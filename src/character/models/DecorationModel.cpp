/*
 * Hands a decoration's picture to the registered spawner together with the game screen's current
 * second-level menu index; a missing spawner or screen throws before the picture is loaded.
 */
#include <stdexcept>

#include "character/drag/IDecorationSpawner.h"
#include "character/models/PropAssets.h"
#include "character/models/PropDressing.h"
#include "data/GameScreenState.h"
#include "data/Models.h"

void PropDressing::Spawn(const DecorationModel& model) const {
    if (!IDecorationSpawner::Current) throw std::logic_error("no decoration spawner in the scene");
    if (!GameScreenState::Current) throw std::logic_error("no game screen for the decoration category");
    IDecorationSpawner::Current->SpawnDecoration(GameScreenState::Current->SecIndex, PropAssets::LoadSprite(model.ResPath));
}
