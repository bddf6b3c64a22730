/*
 * Binds a recycled list cell either to a numbered outfit slot or, when its index equals the menu's
 * picture count, to the add cell. Each binding first clears what the previous index left and then
 * wires the button: a slot's tap goes to the menu, while the add cell's tap creates a slot through
 * TemplateServer and, if that succeeds, has the menu rebuild the row.
 */
#include "collection/LoopScrollCallback.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "collection/CollectionMenu.h"
#include "collection/TemplateServer.h"
#include "localisation/LocalisedToast.h"
#include "menus/UIController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
template <class T>
T* Part(GameObject& cell, std::string_view path) {
    GameObject* object = cell.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}
}

void LoopScrollCallback::ScrollCellIndex(int bound) {
    index = bound;
    GameObject& cell = *gameObject();
    if (UIController* screen = UIController::Instance; screen && screen->Menus)
        if (GameObject* menu = screen->Menus->Find("CollectionMenu")) collectMenu = menu->GetComponent<CollectionMenu>();
    auto* picture = Part<Image>(cell, "Mask/Body");
    auto* button = Part<Button>(cell, "Mask/Body/TemplateBtn");
    GameObject* plus = cell.Find("Mask/Body/TemplateAdd");
    auto* title = Part<Text>(cell, "Title");
    if (picture) {
        // White undoes the clear colour left by an earlier binding as the add cell, which would
        // hide the slot's picture.
        picture->color = Color::White();
        picture->sprite = nullptr;
    }
    // Otherwise a reused cell's tap would still run the action of its earlier index.
    if (button) button->onClick.RemoveAllListeners();
    if (plus) plus->SetActive(false);

    CollectionMenu* menu = collectMenu.Get();
    // With pictures 0 to 11 the count is 12, so index 12 is the add cell.
    if (menu && index == menu->TemplateCount()) {
        if (picture) picture->color = Color::Clear();
        if (button) button->onClick.AddListener(*this, &LoopScrollCallback::OnAddTemplateBtnClick);
        if (plus) plus->SetActive(true);
        if (title) title->text.clear();
    } else {
        if (menu && picture) menu->LoadTemplateImage(index, *picture);
        const int slot = index;
        if (button && menu)
            button->onClick.AddListener([menu = collectMenu, slot] {
                // The Ref is tested at the tap, since the menu may be gone by then.
                if (menu) menu->OnTemplateBtnClick(slot);
            });
        if (title) title->text = std::to_string(index + 1);
    }
    cell.name = "Item" + std::to_string(index);
}

void LoopScrollCallback::OnAddTemplateBtnClick() {
    if (!collectMenu) return;
    try {
        TemplateServer::AddSlot(index);
    } catch (const std::exception& error) {
        Debug::LogError("outfit slot " + std::to_string(index + 1) + " not added: " + error.what());
        LocalisedToast::Show(LocalisedToast::SlotNotSaved);
        return;
    }
    collectMenu->FillLoopScrollList();
}

void LoopScrollCallback::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["index"] = index;
}
