// Dresses the current body in a whole outfit, as wearing a collection slot does: the stage shows
// the outfit's background, which every body's outfit then holds. Unlike a slot, the menus record
// where each piece stands in its category's list, so they show what is worn as chosen; the eye
// box colours on from the eyes worn.
#pragma once

#include "data/PlayerRecords.h"

void WearWholeOutfit(const Template& outfit);
