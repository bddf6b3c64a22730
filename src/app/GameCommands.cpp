#include "app/GameCommands.h"

#include "app/InputCommands.h"
#include "character/CharacterCommands.h"
#include "character/drag/DragCommands.h"
#include "collection/CollectionCommands.h"
#include "data/DataCommands.h"
#include "economy/ads/AdCommands.h"
#include "economy/coins/CoinCommands.h"
#include "economy/gacha/GachaCommands.h"
#include "menus/outfits/OutfitCommands.h"
#include "platform/driver/EngineCommands.h"

// Called from the driver once main has started: a registering static in a library's object file
// that nothing else references would never be linked, and its commands would silently go missing.
void RegisterGameCommands(CommandRegistry& commands, Game& game) {
    RegisterEngineCommands(commands);
    RegisterDataCommands(commands);
    RegisterCharacterCommands(commands);
    RegisterDragCommands(commands);
    RegisterGachaCommands(commands);
    RegisterAdCommands(commands);
    RegisterCoinCommands(commands);
    RegisterCollectionCommands(commands);
    RegisterOutfitCommands(commands);
    RegisterInputCommands(commands, game);
}
