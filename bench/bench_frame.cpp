// The cost of a frame of 10,000 updating components next to a plain loop over 10,000 objects.
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
constexpr int Count = 10000;

// The same small piece of work for both sides: drift a position.
inline void Drift(Vector3& position, float dt) { position.x += dt * 0.5f; }

class Drifter : public Component {
protected:
    void Update() override { Drift(transform().localPosition, Time::deltaTime); }
};

// The same shape without the engine: a behaviour object that updates the node it belongs to.
struct PlainNode {
    Transform transform;
};
struct PlainBehaviour {
    PlainNode* node;
    explicit PlainBehaviour(PlainNode* owner) : node(owner) {}
    virtual ~PlainBehaviour() = default;
    virtual void Update(float dt) { Drift(node->transform.localPosition, dt); }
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
    std::vector<std::unique_ptr<PlainNode>> nodes;
    std::vector<std::unique_ptr<PlainBehaviour>> behaviours;
    for (int i = 0; i < Count; ++i) {
        nodes.push_back(std::make_unique<PlainNode>());
        behaviours.push_back(std::make_unique<PlainBehaviour>(nodes.back().get()));
    }
    for (auto _ : state) {
        for (auto& behaviour : behaviours) behaviour->Update(1.0f / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop);
}

int main(int argc, char** argv) { return RunWithRatios(argc, argv, {{"BM_WorldFrame", "BM_PlainLoop", 1.5}}); }
