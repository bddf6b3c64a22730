#include "collection/CollectionCommands.h"

#include "character/drag/DecorationController.h"
#include "collection/CollectionMenu.h"
#include "data/Streategy.h"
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
    GameObject& menu = MenuObject();
    if (what == "open") {
        OutfitsToggle().SetIsOn(true);
    } else if (what == "add-ten") {
        if (!menu.activeInHierarchy()) throw DriverError("the collection menu is not open");
        menu.GetComponent<CollectionMenu>()->OnAddTemplateBtnClick();
    } else {
        throw DriverError("collection takes open or add-ten, not " + what);
    }
    return {{"TemplateCount", menu.GetComponent<CollectionMenu>()->TemplateCount()}};
}

// As the prop menu does with a decoration item: the category's tab is open when it spawns.
json Spawn(const DriverArgs& args) {
    const std::string& id = args.Word(0, "a decoration id");
    if (id.size() < 2 || id[0] != '4' || id[1] < '0' || id[1] > '4') throw DriverError("no decoration category in " + id);
    auto model = std::dynamic_pointer_cast<DecorationModel>(Streategy::SelectProp(id.substr(0, 2), id));
    if (!model) throw DriverError("no decoration with id " + id);
    UIController& screen = Screen();
    screen.FirIndex = 4;
    screen.SecIndex = id[1] - '0';
    model->Spawn();
    return {};
}

json Decorations(const DriverArgs& args) {
    if (args.Word(0, "clear") != "clear") throw DriverError("decorations takes clear");
    if (!DecorationController::Instance) throw DriverError("no decoration controller in the scene");
    DecorationController::Instance->ClearDecoration();
    return {};
}
}

void RegisterCollectionCommands(CommandRegistry& commands) {
    commands.Add("collection", Collection);
    commands.Add("spawn", Spawn);
    commands.Add("decorations", Decorations);
}
