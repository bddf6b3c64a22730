// The colour boxes' video unlock, wired to the advert manager: the menus sit below the economy,
// so the game scene connects the two once the menu area is built.
#pragma once

void WireVideoUnlock();
