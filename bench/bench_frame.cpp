// The engine's frame loop next to plain C++, and the real "Main" scene's frame next to raw SDL.
//
// World: a frame of 10,000 updating components next to a plain loop that makes the same virtual
// call on 10,000 separately allocated objects (the compiler cannot see their type, so each call
// is a real indirect call, as the engine's are).
// Main scene: one frame's update and draw with five dressed bodies next to raw SDL drawing of
// the same textures in the same order, and next to the same frame with one body, on the
// software renderer at 1080 x 1920.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "DrawReplay.h"
#include "MainStage.h"
#include "menus/UIController.h"
#include "platform/core/Time.h"
#include "platform/ui/Frame.h"

// The same small piece of work for both sides: drift a position.
inline void Drift(Vector3& position, float dt) { position.x += dt * 0.5f; }

// The same shape without the engine: a tree of nodes holding what a scene node holds, each
// behaviour updating the node it belongs to. Outside the unnamed namespace, so the compiler
// cannot prove that every behaviour is a drifter (and bench/CMakeLists.txt keeps it from guessing).
struct PlainBehaviour;
struct PlainNode {
    explicit PlainNode(std::string nodeName) : name(std::move(nodeName)) {}
    std::string name;
    Transform transform;
    PlainNode* parent = nullptr;
    std::vector<std::unique_ptr<PlainNode>> children;
    std::vector<std::unique_ptr<PlainBehaviour>> behaviours;
    bool active = true;
};
struct PlainBehaviour {
    virtual ~PlainBehaviour() = default;
    virtual void Update(float dt) = 0;
};
struct PlainDrifter : PlainBehaviour {
    PlainNode* node;
    explicit PlainDrifter(PlainNode* owner) : node(owner) {}
    void Update(float dt) override { Drift(node->transform.localPosition, dt); }
};

namespace {
constexpr int Count = 10000;

class Drifter : public Component {
protected:
    void Update() override { Drift(transform().localPosition, Time::deltaTime); }
};

void BM_WorldFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    World::Instance().Clear();
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < Count; ++i) GameObject::Create("o", root)->AddComponent<Drifter>();
    World::Instance().Step(1.0f / 60);
    for (auto _ : state) World::Instance().Step(1.0f / 60);
    World::Instance().Clear();
}
BENCHMARK(BM_WorldFrame);

void BM_PlainLoop(benchmark::State& state) {
    PlainNode root("root");
    std::vector<PlainBehaviour*> updating;
    for (int i = 0; i < Count; ++i) {
        auto& node = root.children.emplace_back(new PlainNode("o"));
        node->parent = &root;
        PlainBehaviour* behaviour = new PlainDrifter(node.get());
        node->behaviours.emplace_back(behaviour);
        benchmark::DoNotOptimize(behaviour);  // hides its type: the call below stays virtual
        updating.push_back(behaviour);
    }
    for (auto _ : state) {
        for (PlainBehaviour* behaviour : updating) behaviour->Update(1.0f / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop);

// "Main" as a returning player sees it (no guide), with the design-time body in a full outfit,
// and four more bodies from the template beside it.
class Stage : public MainStage {
public:
    explicit Stage(int bodies) {
        if (GameObject* guide = UIController::Instance->GuidePanel.Get()) guide->SetActive(false);
        outfit.Load(Body(), Background());
        const float beside[] = {-2.4f, -1.2f, 1.2f, 2.4f};
        for (int k = 1; k < bodies; ++k) outfit.Load(AddBody(beside[k - 1]), Background());
        World::Instance().Step(1.0f / 60);
        Frame::Render();
    }
};

void BM_MainSceneFrame(benchmark::State& state) {
    Stage stage(5);
    RunEngineFrames(state);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond);

void BM_MainSceneRawSdl(benchmark::State& state) {
    Stage stage(5);
    ReplayRawFrames(state);
}
BENCHMARK(BM_MainSceneRawSdl)->Unit(benchmark::kMillisecond);

// The same frame as a still scene plays it: updated and drawn, but the renderer gets nothing
// when nothing changed since the last one.
void BM_MainSceneStillFrame(benchmark::State& state) {
    Stage stage(5);
    Graphics::SkipUnchangedFrames(true);
    RunEngineFrames(state);
    Graphics::SkipUnchangedFrames(false);
}
BENCHMARK(BM_MainSceneStillFrame)->Unit(benchmark::kMillisecond);

void BM_MainSceneFrameOneBody(benchmark::State& state) {
    Stage stage(1);
    RunEngineFrames(state);
}
BENCHMARK(BM_MainSceneFrameOneBody)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_WorldFrame", "BM_PlainLoop", 1.15},
                          {"BM_MainSceneFrame", "BM_MainSceneRawSdl", 1.15},
                          {"BM_MainSceneFrame", "BM_MainSceneFrameOneBody", 1.5},
                          {"BM_MainSceneStillFrame", "BM_MainSceneFrame", 0}},
                         9);
}
