// The gacha screen of the game scene: a canvas of its own in front of the game screen, holding
// the capsule machine, its timer, charge bar and buttons, and the prize popup. Hidden until the
// game screen opens it with UIGacha::Show.
#pragma once

class UIGacha;

UIGacha& BuildGachaScreen();
