// The game screen's shared state: the menu position, the panels' state, the bodies on the
// stage and the object being dragged. Menus, drag handlers and the collection read and write it;
// the layers below see it as the game-screen state it publishes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/GameScreenState.h"
#include "data/Identity.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class FirMenu;
class SecMenu;
class Tween;

class UIController : public Component, public GameScreenState {
public:
    static inline UIController* Instance = nullptr;

    Ref<Tween> CollectionMenuTween;
    Ref<Tween> ThirMenuTween;
    Ref<Tween> SecMenuTween;
    Ref<Tween> LeftDownBtnsTween;
    Ref<Tween> RightDownBtnsTween;
    Ref<::FirMenu> FirMenu;
    Ref<::SecMenu> SecMenu;
    // The third-level item chosen last; none until one is chosen.
    std::optional<Identity> PropIdentity;
    // Object template path of a new body.
    std::string BodyBlueprint;
    Ref<GameObject> Character;
    bool SecThirdMenuIsExpanding = false;
    int InteractorId = 0;
    Ref<GameObject> ThirContentDup;
    Ref<GameObject> Menus;
    Ref<GameObject> DeleteTrigger;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
