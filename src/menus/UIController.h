// The game screen's shared state: the menu position, the panels' state, the bodies on the
// stage and the object being dragged. Menus, drag handlers and the collection read and write it;
// the layers below see it as the game-screen state it publishes. It also runs the panels'
// slides, the fold arrow, the collection toggle, the start-up panels and the clearing of a body.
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
    // Screens taller than 9:19.5 have a notch or a rounded top to keep clear of.
    static constexpr float NotchAspect = 19.5f / 9;
    static constexpr float NotchMargin = 60;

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
    Ref<GameObject> Menus;
    // The gacha screen's return button and coin display, moved clear of a notch.
    Ref<GameObject> GachaReturnBtn;
    Ref<GameObject> GachaCoinBox;

    void OnCollectBtnClick(bool isOn);
    void OnArrowBtnClick();
    // "extend" or "shrink" the second- and third-level panels, with or without moving the
    // lower button groups aside; any other `dir` does nothing.
    void SecThirdStretch(const std::string& dir, bool withDownBtns);
    // Replaces the current body by a fresh one in the initial outfit.
    void ResetBody();
    // Moves the menus and the gacha screen's top controls clear of a notch; once. A screen that
    // changes shape later (a resized window or page) moves them back and forth as it crosses 9:19.5.
    void FitNotchScreen();
    bool IsNotchFitted() const { return notchFitted; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool TallScreen();
    // Moves the notch-fitted parts clear of it, or back.
    void MoveForNotch(bool clear);
    // Lets the player switch the open first- and second-level tabs off, or forbids it.
    void AllowSwitchOff(bool allowed) const;

    bool notchFitted = false;
};
