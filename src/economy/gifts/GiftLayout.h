#pragma once

// The coin-gift popup "Prefabs/AdPopupBox" and the floating gift "Prefabs/CoinGift".
void RegisterGiftTemplates();
