// Dressing a body in a full outfit (Template.Load) next to drawing that body once, on the
// shipped art in the real "Main" scene.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchRatio.h"
#include "character/BodyController.h"
#include "data/DataManager.h"
#include "data/Streategy.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/render/Graphics.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/Frame.h"
#include "scenes/MainScene.h"
#include "screens/JcManager.h"

namespace {
// Every slot the catalogue can fill at once: lower and dress give way to pants.
constexpr const char* FullOutfit[] = {"000003", "020002", "100002", "110001", "120001", "010002", "030002", "040001",
                                      "050001", "060001", "200002", "220002", "240004", "250001", "260001", "300001",
                                      "310001", "320001", "330001", "340001", "350001", "450003"};

std::shared_ptr<UnitModel> Model(const std::string& id) {
    auto model = std::dynamic_pointer_cast<UnitModel>(Streategy::SelectProp(id.substr(0, 2), id));
    if (!model) throw std::runtime_error("no prop " + id);
    return model;
}

// The game scene on a 1080 x 1920 screen, with a full outfit ready to load.
class Stage {
public:
    Stage() {
        char pattern[] = "/tmp/lumidoll-bench-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
        dataDir = pattern;
        Debug::SetEcho(false);
        Application::SetDataPath(dataDir + "/data");
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
        NativeSide::Install(std::make_unique<RecordingNativeSide>());
        Graphics::OpenHeadless(1080, 1920);
        World::Instance().Clear();
        GameObject::Create("JcManager")->AddComponent<JcManager>();
        BuildMainScene();
        World::Instance().Step(1.0f / 60);
        outfit = DataManager::Instance->InitialTemplate.Clone();
        for (const char* id : FullOutfit) Model(id)->AddToTemplate(outfit);
    }
    ~Stage() {
        World::Instance().Clear();
        Graphics::Close();
        NativeSide::Install(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    GameObject& Body() const { return *BodyController::Instance->Body; }
    GameObject* Background() const { return BodyController::Instance->BackgroundTran.Get(); }
    Template outfit;

private:
    std::string dataDir;
};

void BM_TemplateLoad(benchmark::State& state) {
    Stage stage;
    stage.outfit.Load(stage.Body(), stage.Background());  // pictures come from the cache after this
    for (auto _ : state) stage.outfit.Load(stage.Body(), stage.Background());
}
BENCHMARK(BM_TemplateLoad)->Unit(benchmark::kMicrosecond);

void BM_DrawDressedBody(benchmark::State& state) {
    Stage stage;
    stage.outfit.Load(stage.Body(), stage.Background());
    for (auto _ : state) Frame::Render();
}
BENCHMARK(BM_DrawDressedBody)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv) { return RunWithRatios(argc, argv, {{"BM_TemplateLoad", "BM_DrawDressedBody", 1.0}}); }
