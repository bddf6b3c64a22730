/*
 * Lets the driver open the collection menu or add ten slots, and answers with the slot count. The
 * helpers look up the screen, menu and toggle anew for each command and throw DriverError when one
 * is missing, so no pointer is kept between commands.
 */
#include "collection/CollectionCommands.h"

#include "collection/CollectionMenu.h"
#include "menus/UIController.h"
#include "menus/dressup/FirMenu.h"
#include "platform/core/GameObject.h"
#include "platform/driver/Commands.h"
#include "platform/ui/Toggle.h"

using json = nlohmann::json;

namespace {
UIController& Screen() {
    if (!UIController::Instance) throw DriverError("no game screen: the game scene \"Main\" is not running");
    return *UIController::Instance;
}

GameObject& MenuObject() {
    GameObject* menus = Screen().Menus.Get();
    GameObject* menu = menus ? menus->Find("CollectionMenu") : nullptr;
    if (!menu) throw DriverError("the game screen has no collection menu");
    return *menu;
}

// The first level's outfits toggle: switching it on folds the item lists away and slides the
// collection in, as a player's tap does.
Toggle& OutfitsToggle() {
    ::FirMenu* first = Screen().FirMenu.Get();
    GameObject* collect = first ? first->gameObject()->Find("Collect") : nullptr;
    Toggle* toggle = collect ? collect->GetComponent<Toggle>() : nullptr;
    if (!toggle) throw DriverError("the game screen has no outfits toggle");
    return *toggle;
}

json Collection(const DriverArgs& args) {
    const std::string& what = args.Word(0, "open or add-ten");
    // Looked up before the word is judged, so a missing menu is reported ahead of an unknown word.
    GameObject& menu = MenuObject();
    if (what == "open") {
        OutfitsToggle().SetIsOn(true);
    } else if (what == "add-ten") {
        // Adding refills the row from the folder that CollectionMenu::Start sets, so a menu not on
        // show is refused.
        if (!menu.activeInHierarchy()) throw DriverError("the collection menu is not open");
        menu.GetComponent<CollectionMenu>()->OnAddTemplateBtnClick();
    } else {
        throw DriverError("collection takes open or add-ten, not " + what);
    }
    // Read after the action, so add-ten reports the row as relisted.
    return {{"TemplateCount", menu.GetComponent<CollectionMenu>()->TemplateCount()}};
}
}

void RegisterCollectionCommands(CommandRegistry& commands) { commands.Add("collection", Collection); }
