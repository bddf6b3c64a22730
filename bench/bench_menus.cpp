// Opening the largest category's third level, prizes included, with the first frame that draws
// it, next to a frame of the game screen with that level open drawn by raw SDL: the opening
// should add at most half such a frame to the frame it happens in.
//
// The opening is timed as the game runs it: the category's toggles, the old items destroyed, the
// frames until the new ones stand (the wait for the old ones to go, then the fill), and the draw.
// It comes from the category beside it in its row, half a second after that one opened.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "DrawReplay.h"
#include "MainStage.h"
#include "data/DataManager.h"
#include "menus/UIController.h"
#include "menus/dressup/FirMenu.h"
#include "menus/dressup/SecMenu.h"
#include "menus/dressup/UIArrow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr const char* Codes[] = {"00", "01", "02", "03", "04", "05", "06", "10", "11", "12", "20", "21", "22", "23", "24",
                                 "25", "26", "30", "31", "32", "33", "34", "35", "40", "41", "42", "43", "44", "45"};

class OpenMenu : public MainStage {
public:
    OpenMenu() {
        if (GameObject* guide = UIController::Instance->GuidePanel.Get()) guide->SetActive(false);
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
                icons.clear();
                for (const auto& prop : all) icons.push_back(prop->IconPath.value_or(""));
            }
        }
        UIArrow::Instance->GetComponent<Button>()->onClick.Invoke();
        Open(largest);
        other = largest;
        other[1] = static_cast<char>(largest[1] == '0' ? '1' : largest[1] - 1);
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
        Frames(2);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) World::Instance().Step(1.0f / 60);
    }
    void DropIcons() const {
        for (const std::string& icon : icons) Sprite::Release(icon);
    }

    std::string largest, other;
    std::vector<std::string> icons;  // of the largest category's props
    int items = 0;
};

// How the category's icons stand when it opens.
enum class Icons {
    Cached,      // it was open before
    Prefetched,  // never shown: decoded ahead in the half second after the category beside it opened
    Cold,        // dropped just before it opens, so the frame that shows them decodes them
};

// Opening the largest category, as the game does it, and the first frame that draws it, less a
// frame that opens nothing: what the opening adds to its frame.
void TimeOpening(benchmark::State& state, Icons icons) {
    OpenMenu menu;
    using Clock = std::chrono::steady_clock;
    const auto frame = [] {
        Frame::Render();
        SDL_RenderFlush(Graphics::renderer());
    };
    for (auto _ : state) {
        if (icons == Icons::Prefetched) menu.DropIcons();
        OpenMenu::Open(menu.other);
        frame();
        OpenMenu::Frames(30);
        if (icons == Icons::Cold) menu.DropIcons();
        const auto start = Clock::now();
        OpenMenu::Open(menu.largest);
        frame();
        const auto opened = Clock::now();
        frame();
        const auto plain = Clock::now();
        const std::chrono::duration<double> added = (opened - start) - (plain - opened);
        state.SetIterationTime(std::max(0.0, added.count()));
    }
    state.counters["items"] = OpenMenu::Second().ChildMenu->childCount();
    state.SetLabel("category " + menu.largest + " from " + menu.other);
}

// A hundred openings a round: each comes after half a second of frames.
void BM_OpenLargestCategoryWarm(benchmark::State& state) { TimeOpening(state, Icons::Cached); }
BENCHMARK(BM_OpenLargestCategoryWarm)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_OpenLargestCategoryFirstTime(benchmark::State& state) { TimeOpening(state, Icons::Prefetched); }
BENCHMARK(BM_OpenLargestCategoryFirstTime)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_OpenLargestCategoryCold(benchmark::State& state) { TimeOpening(state, Icons::Cold); }
BENCHMARK(BM_OpenLargestCategoryCold)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The game screen with that level open, drawn by raw SDL from the engine's draw log.
void BM_GameScreenRawSdl(benchmark::State& state) {
    OpenMenu menu;
    ReplayRawFrames(state);
}
BENCHMARK(BM_GameScreenRawSdl)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_OpenLargestCategoryWarm/iterations:100/manual_time", "BM_GameScreenRawSdl", 0.5},
                          {"BM_OpenLargestCategoryFirstTime/iterations:100/manual_time", "BM_GameScreenRawSdl", 0.5},
                          {"BM_OpenLargestCategoryCold/iterations:100/manual_time", "BM_GameScreenRawSdl", 0}});
}
