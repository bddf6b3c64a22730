// The real "Main" scene with its menu area on the shipped resources, in a fresh data directory,
// at the reference screen size. Menu taps are made as a tap would make them: by switching the
// item's toggle or clicking its button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/GameSceneFixture.h"
#include "app/MainScene.h"
#include "app/Services.h"
#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/StageLayout.h"
#include "data/DataManager.h"
#include "menus/RewardedVideoUnlock.h"
#include "menus/UIController.h"
#include "menus/dressup/ColorBox.h"
#include "menus/dressup/FirMenu.h"
#include "menus/dressup/SecMenu.h"
#include "menus/dressup/ThirMenu.h"
#include "menus/dressup/UIArrow.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/render/Graphics.h"
#include "platform/services/NativeSide.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/bridges/JcManager.h"

class MenuFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        SetUpGame(width, height);
        StartGame();
    }

    // `beforeStart` runs once the scene is built, before its first frame.
    static void StartGame(const std::function<void()>& beforeStart = {}) {
        GameObject::Create("JcManager")->AddComponent<JcManager>();
        BuildMainScene();
        BuildAudio();
        BuildResources();
        // The start-up panels cover the menus; a test of its own puts them back.
        Screen().GuidePanel = nullptr;
        Screen().SignPanel = nullptr;
        if (beforeStart) beforeStart();
        Frames(1);
    }

    static void RestartGame(const std::function<void()>& beforeStart = {}) {
        World::Instance().Clear();
        StartGame(beforeStart);
    }

    static UIController& Screen() { return *UIController::Instance; }
    static FirMenu& First() { return *Screen().FirMenu; }
    static SecMenu& Second() { return *Screen().SecMenu; }
    static ThirMenu& Third() { return *Second().ChildMenu->GetComponent<ThirMenu>(); }
    static GameObject& Body() { return *BodyController::Instance->Body; }
    static Template& Outfit() { return Body().GetComponent<BodyDecorator>()->BodyTemplate; }
    static Recorder& Records() { return *Body().GetComponent<Recorder>(); }
    static DataManager& Data() { return *DataManager::Instance; }

    // Opens a category as the player does: its first-level tab, then its second-level tab;
    // the third level is filled once the old items are gone.
    static void Open(const std::string& code) {
        Tap(*First().Toggles.at(code[0] - '0'));
        Tap(*Second().Toggles.at(code[1] - '0'));
        Frames(2);
    }
    static void Tap(Toggle& toggle) {
        if (toggle.interactable()) toggle.SetIsOn(!toggle.isOn());
    }
    static void Click(GameObject& object) { object.GetComponent<Button>()->onClick.Invoke(); }

    // The third-level item at a position (prizes first).
    static GameObject& Item(int position) {
        GameObject* content = Second().ChildMenu.Get();
        return *content->GetChild(position);
    }
    static Toggle& ItemToggle(int position) { return *Item(position).Find("Toggle")->GetComponent<Toggle>(); }
    static int ItemCount() { return Second().ChildMenu->childCount(); }

    // The swatches of a colour box, in order.
    static std::vector<GameObject*> Swatches(const ColorBox& box) {
        std::vector<GameObject*> live;
        for (const auto& swatch : box.lumpContent->childList())
            if (!swatch->IsDestroyPending()) live.push_back(swatch.get());
        return live;
    }
    static Toggle& SwatchToggle(GameObject& swatch) { return *swatch.Find("Toggle")->GetComponent<Toggle>(); }
    static ColorBox& GeneralBox() { return *Third().ColorBoxes.at(0)->GetComponent<ColorBox>(); }
    static ColorBox& EyeBox(const char* side) { return *Third().ColorBoxes.at(2)->Find(side)->GetComponent<ColorBox>(); }

    int width = 1080, height = 1920;
};
