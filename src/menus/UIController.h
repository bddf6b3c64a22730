// The game screen's shared state: the menu position, the panels' state, the bodies on the
// stage and the object being dragged. Menus, body controller, drag handlers and the collection
// all read and write it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Identity.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class FirMenu;
class SecMenu;
class Tween;

class UIController : public Component {
public:
    static inline UIController* Instance = nullptr;

    Ref<GameObject> GuidePanel;
    Ref<GameObject> SignPanel;
    Ref<Tween> CollectionMenuTween;
    Ref<Tween> ThirMenuTween;
    Ref<Tween> SecMenuTween;
    Ref<Tween> LeftDownBtnsTween;
    Ref<Tween> RightDownBtnsTween;
    Ref<::FirMenu> FirMenu;
    Ref<::SecMenu> SecMenu;
    int FirIndex = 0;
    int SecIndex = 0;
    // The third-level item chosen last; none until one is chosen.
    std::optional<Identity> PropIdentity;
    // Object template path of a new body.
    std::string BodyBlueprint;
    Ref<GameObject> Character;
    // Front-most last.
    std::vector<Ref<GameObject>> BodyList;
    bool SecThirdMenuIsExpanding = false;
    bool IsFullScreenMode = false;
    int InteractorId = 0;
    Ref<GameObject> ThirContentDup;
    Ref<GameObject> Menus;
    Ref<GameObject> DeleteTrigger;

    // The open category's menu category code, e.g. "20" for upper wear.
    std::string CategoryCode() const;
    // The body's slot of the open category, or null when the body has none there.
    GameObject* MenuSlot(const GameObject& body) const;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
