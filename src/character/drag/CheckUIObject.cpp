/*
 * Hides TargetObj when the left button goes down anywhere but on an object whose name contains
 * CheckStr. GetUIObject() collects what lies under the pointer, kept to CanvasUI's branch when
 * that is set, and Update() searches those names.
 */
#include "character/drag/CheckUIObject.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

namespace {
// Climbs the parents; the root counts as below itself, and a null object gives false.
bool Below(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}
}

std::vector<GameObject*> CheckUIObject::GetUIObject(Vector2 position) const {
    Canvas::LayoutAll();
    std::vector<GameObject*> hits;
    const GameObject* root = CanvasUI ? CanvasUI->gameObject() : nullptr;
    for (Graphic* graphic : Canvas::RaycastAll(position, false))
        if (!root || Below(graphic->gameObject(), root)) hits.push_back(graphic->gameObject());
    return hits;
}

void CheckUIObject::OnEnable() { openedByPress = Input::GetMouseButtonDown(0); }

void CheckUIObject::Update() {
    // The flag is cleared on every Update(), press or not, so it excuses only the first one after
    // enabling.
    const bool opening = std::exchange(openedByPress, false);
    if (!Input::GetMouseButtonDown(0) || opening) return;
    // A press taken by a view in front of the game (the desktop's rewarded video) is not the game's.
    const std::vector<Graphic*> front = Canvas::RaycastAll(Input::mousePosition(), false);
    // A press that hits no interface object at all passes this test and goes on to close the box.
    if (CanvasUI && !front.empty() && !Below(front.front()->gameObject(), CanvasUI->gameObject())) return;
    for (GameObject* hit : GetUIObject(Input::mousePosition()))
        if (hit->name.find(CheckStr) != std::string::npos) {
            hasTarget = true;
            break;
        }
    if (!hasTarget && TargetObj) TargetObj->SetActive(false);
    // Reset so that a hit does not excuse the next press.
    hasTarget = false;
}

void CheckUIObject::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["CheckStr"] = CheckStr;
    out["TargetObj"] = TargetObj ? TargetObj->name : "";
}
