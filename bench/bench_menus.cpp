// Filling the third level of the largest category, prizes included, next to one frame's drawing
// of the game screen with that level open: the fill should fit in the frame it happens in.
//
// The fill is timed as the game runs it: the category's items destroyed, and the frames until
// the new ones stand (the wait for the old ones to go, then the fill). "Warm" fills the same
// category again, its icons still cached; "cold" alternates with another category, so every
// fill loads its icons afresh, as a category first opened does.
#include <SDL.h>

#include <string>

#include "BenchRatio.h"
#include "MainStage.h"
#include "data/DataManager.h"
#include "menus/FirMenu.h"
#include "menus/SecMenu.h"
#include "menus/UIArrow.h"
#include "menus/UIController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr const char* Codes[] = {"00", "01", "02", "03", "04", "05", "06", "10", "11", "12", "20", "21", "22", "23", "24",
                                 "25", "26", "30", "31", "32", "33", "34", "35", "40", "41", "42", "43", "44", "45"};

class OpenMenu : public MainStage {
public:
    OpenMenu() {
        // Every prop that is not offered outright is a prize the player owns.
        auto& owned = EnsureList(DataManager::Instance->DataUser.OwnedPropList);
        std::size_t most = 0;
        for (const char* code : Codes) {
            const ModelArray all = Streategy::SelectAllPropArray(code).value();
            for (const auto& prop : all)
                if (!IsFreeUnlock(prop->UnlockType) && prop->UnlockType != EUnlockType::Coin)
                    owned.emplace_back(*prop->Id, prop->UnlockType);
            if (all.size() > most) {
                most = all.size();
                largest = code;
            }
        }
        UIArrow::Instance->GetComponent<Button>()->onClick.Invoke();
        Open(largest);
        other = largest == std::string("20") ? "21" : "20";
        items = Second().ChildMenu->childCount();
    }

    static SecMenu& Second() { return *UIController::Instance->SecMenu; }
    static void Open(const std::string& code) {
        UIController::Instance->FirMenu->Toggles.at(code[0] - '0')->SetIsOn(true);
        Second().Toggles.at(code[1] - '0')->SetIsOn(true);
        Refill();
    }
    static void Refill() {
        Second().SpawnChildMenu();
        for (int i = 0; i < 2; ++i) World::Instance().Step(1.0f / 60);
    }

    std::string largest, other;
    int items = 0;
};

void BM_FillLargestCategoryWarm(benchmark::State& state) {
    OpenMenu menu;
    for (auto _ : state) OpenMenu::Refill();
    state.counters["items"] = OpenMenu::Second().ChildMenu->childCount();
    state.SetLabel("category " + menu.largest);
}
BENCHMARK(BM_FillLargestCategoryWarm)->Unit(benchmark::kMillisecond);

void BM_FillLargestCategoryCold(benchmark::State& state) {
    OpenMenu menu;
    for (auto _ : state) {
        state.PauseTiming();
        OpenMenu::Open(menu.other);
        state.ResumeTiming();
        OpenMenu::Open(menu.largest);
    }
    state.counters["items"] = OpenMenu::Second().ChildMenu->childCount();
}
BENCHMARK(BM_FillLargestCategoryCold)->Unit(benchmark::kMillisecond);

void BM_GameScreenFrame(benchmark::State& state) {
    OpenMenu menu;
    Frame::Render();
    for (auto _ : state) {
        Frame::Render();
        SDL_RenderFlush(Graphics::renderer());
    }
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv) {
    return RunWithRatios(
        argc, argv,
        {{"BM_FillLargestCategoryWarm", "BM_GameScreenFrame", 1.0}, {"BM_FillLargestCategoryCold", "BM_GameScreenFrame", 1.0}});
}
