/*
 * Gives ModelBehaviour the address of one static PropDressing, built on first call.
 */
#include "character/models/PropDressing.h"

void InstallPropBehaviour() {
    static const PropDressing dressing;
    ModelBehaviour::Install(&dressing);
}
