// The real "Main" scene on a 1080 x 1920 headless screen, with a full outfit ready to put on
// its bodies; the benchmarks that measure the game scene share it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/MainScene.h"
#include "app/Scenes.h"
#include "character/BodyController.h"
#include "character/StageLayout.h"
#include "data/DataManager.h"
#include "data/Streategy.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/SortingGroup.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"

class MainStage {
public:
    MainStage() {
        char pattern[] = "/tmp/lumidoll-bench-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
        dataDir = pattern;
        Debug::SetEcho(false);
        Application::SetDataPath(dataDir + "/data");
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
        NativeSide::Install(std::make_unique<RecordingNativeSide>());
        Font::Open();
        Graphics::OpenHeadless(1080, 1920);
        World::Instance().Clear();
        RegisterScenes();
        SceneManager::LoadScene("Start");
        World::Instance().Step(1.0f / 60);
        SceneManager::LoadScene("Main");
        for (int i = 0; i < 2; ++i) World::Instance().Step(1.0f / 60);
        outfit = DataManager::Instance->InitialTemplate.Clone();
        for (const char* id : FullOutfit) Model(id)->AddToTemplate(outfit);
    }
    ~MainStage() {
        World::Instance().Clear();
        Graphics::Close();
        NativeSide::Install(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    MainStage(const MainStage&) = delete;
    MainStage& operator=(const MainStage&) = delete;

    GameObject& Body() const { return *BodyController::Instance->Body; }
    GameObject* Background() const { return BodyController::Instance->BackgroundTran.Get(); }
    // Another body from the game's template, beside the current one along x; it becomes the
    // current body and, as in the game, wears the initial outfit from its first frame.
    GameObject& AddBody(float x) const {
        const GameObject& current = Body();
        GameObject* body = Prefab::Instantiate(BodyTemplatePath, BodyController::Instance->gameObject());
        body->transform.localPosition = {x, current.transform.localPosition.y, 0};
        body->transform.localScale = current.transform.localScale;
        body->GetComponent<SortingGroup>()->sortingOrder = BodyController::Instance->gameObject()->childCount();
        BodyController::Instance->Body = body;
        World::Instance().Step(1.0f / 60);
        return *body;
    }

    Template outfit;

private:
    // Every slot the catalogue can fill at once: lower and dress give way to pants.
    static constexpr const char* FullOutfit[] = {"000003", "020002", "100002", "110001", "120001", "010002", "030002", "040001",
                                                 "050001", "060001", "200002", "220002", "240004", "250001", "260001", "300001",
                                                 "310001", "320001", "330001", "340001", "350001", "450003"};

    static std::shared_ptr<UnitModel> Model(const std::string& id) {
        auto model = std::dynamic_pointer_cast<UnitModel>(Streategy::SelectProp(id.substr(0, 2), id));
        if (!model) throw std::runtime_error("no prop " + id);
        return model;
    }

    std::string dataDir;
};
