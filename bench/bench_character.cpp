// Dressing a body in a full outfit (Template.Load) next to drawing that body once, on the
// shipped art in the real "Main" scene.
#include "BenchRatio.h"
#include "MainStage.h"
#include "platform/ui/Frame.h"

namespace {
void BM_TemplateLoad(benchmark::State& state) {
    MainStage stage;
    stage.outfit.Load(stage.Body(), stage.Background());  // pictures come from the cache after this
    for (auto _ : state) stage.outfit.Load(stage.Body(), stage.Background());
}
BENCHMARK(BM_TemplateLoad)->Unit(benchmark::kMicrosecond);

void BM_DrawDressedBody(benchmark::State& state) {
    MainStage stage;
    stage.outfit.Load(stage.Body(), stage.Background());
    for (auto _ : state) Frame::Render();
}
BENCHMARK(BM_DrawDressedBody)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char** argv) { return RunWithRatios(argc, argv, {{"BM_TemplateLoad", "BM_DrawDressedBody", 1.0}}); }
