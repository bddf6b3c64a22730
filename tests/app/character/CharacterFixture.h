// The real "Main" scene on the shipped resources, in a fresh data directory, drawn by the
// software renderer: the design-time body is dressed after the first frame.
#pragma once

#include <memory>
#include <string>

#include "app/GameSceneFixture.h"
#include "app/MainScene.h"
#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/StageLayout.h"
#include "data/DataManager.h"
#include "menus/UIController.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/NativeSide.h"
#include "platform/ui/Frame.h"
#include "screens/bridges/JcManager.h"

class CharacterFixture : public GameSceneFixture {
protected:
    static constexpr int ScreenWidth = 270, ScreenHeight = 480;

    void SetUp() override {
        SetUpGame(ScreenWidth, ScreenHeight);
        StartGame();
    }

    // A run of the game: the scene built and its first frame played.
    void StartGame() {
        GameObject::Create("JcManager")->AddComponent<JcManager>();
        BuildMainScene();
        // The first run's guide covers the stage.
        UIController::Instance->GuidePanel = nullptr;
        Frames(1);
    }

    void RestartGame() {
        World::Instance().Clear();
        StartGame();
    }

    static BodyController& Controller() { return *BodyController::Instance; }
    static DataManager& Data() { return *DataManager::Instance; }
    static GameObject& Body() { return *Controller().Body; }
    static Template& Outfit() { return Body().GetComponent<BodyDecorator>()->BodyTemplate; }
    static Recorder& Records() { return *Body().GetComponent<Recorder>(); }

    static GameObject& Slot(const std::string& path, GameObject& body = Body()) {
        GameObject* slot = body.Find(path);
        if (!slot) throw std::runtime_error("no slot " + path);
        return *slot;
    }
    static SpriteRenderer& Renderer(const std::string& path, GameObject& body = Body()) {
        return *Slot(path, body).GetComponent<SpriteRenderer>();
    }
    // The name of the sprite a slot layer shows, empty for none.
    static std::string Shown(const std::string& path, GameObject& body = Body()) {
        const auto& sprite = Renderer(path, body).sprite;
        return sprite ? sprite->name : "";
    }

    // A catalogue model by its name, e.g. Find(Data().DataProps.DressList, "sundress_lemon").
    template <class Model>
    static std::shared_ptr<Model> Find(const ModelList<Model>& list, const std::string& name) {
        for (const auto& model : ItemsOf(list))
            if (model->Name == name) return model;
        throw std::runtime_error("no prop " + name);
    }

    // The prop menu's protocol for selecting and deselecting an item on the current body.
    static void Select(const UnitModel& model) {
        model.AddToTemplate(Outfit());
        model.Load(Body());
    }
    static void Deselect(const UnitModel& model) {
        model.Unload(Body());
        model.RemoveFromTemplate(Outfit());
    }

    // The drawn pixel at a point of the body canvas (pixels from the body's origin, y up).
    static Color PixelOnBody(Vector2 canvasPoint, GameObject& body = Body()) {
        const Vector2 world = body.WorldMatrix().Apply(canvasPoint * 0.01f);
        const Vector3 screen = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        Frame::Render();
        const auto shot = Graphics::CaptureScreen();
        return shot->GetPixel(static_cast<int>(screen.x), shot->height() - 1 - static_cast<int>(screen.y));
    }
};

inline bool Near(Color a, Color b, int tolerance = 6) {
    auto close = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::ostream& operator<<(std::ostream& out, Color c) { return out << c.ToHtml(); }
