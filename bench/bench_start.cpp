// The game's start to the first drawn frame of the stage, next to a plain SDL program that
// decodes the same PNG files, makes the same textures and draws them as the two frames do.
//
// A start: every cache empty and a fresh software renderer at 1080 x 1920, the "Start" scene and
// its first frame, then "Main" and its first frame, on a data folder a first run has made. The
// PNG files are those whose pictures the two frames gave the renderer; the plain program replays
// the frames' fills and copies of those pictures from the engine's draw log (not its texts,
// which are no PNG files). Decoding and making the textures alone is measured beside them.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "DrawReplay.h"
#include "app/Scenes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"

namespace {
constexpr float Step = 1.0f / 60;

// What a start decoded and drew: the PNG files, the two frames' calls, and which file each
// texture in them was made from.
struct Recording {
    std::set<std::string> files;
    std::vector<std::vector<DrawCall>> frames;
    std::map<SDL_Texture*, std::string> fileOf;

    // The pictures from files that the renderer holds, of every object there is now.
    void AddUploaded() {
        const auto add = [this](const std::shared_ptr<Sprite>& sprite) {
            if (!sprite || !sprite->texture || !sprite->texture->uploaded() || sprite->texture->file().empty()) return;
            files.insert(sprite->texture->file());
            fileOf[sprite->texture->Native()] = sprite->texture->file();
        };
        for (GameObject* object : World::Instance().AllObjects()) {
            for (SpriteRenderer* renderer : object->GetComponents<SpriteRenderer>()) add(renderer->sprite);
            for (Image* image : object->GetComponents<Image>()) add(image->sprite);
        }
    }
};

class Start {
public:
    Start() {
        char pattern[] = "/tmp/lumidoll-bench-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
        dataDir = pattern;
        Debug::SetEcho(false);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Application::SetDataPath(dataDir + "/data");
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
        NativeSide::Install(std::make_unique<RecordingNativeSide>());
        Font::Open();
        Audio::Open();
        RegisterScenes();
        Run(nullptr);  // the first run, which makes the data folder
    }
    ~Start() {
        World::Instance().Clear();
        Sprite::ReleaseAll();
        AudioClip::ReleaseAll();
        Graphics::Close();
        Audio::Close();
        NativeSide::Install(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    // One start; `recording`, when given, gathers what it decoded and drew.
    static void Run(Recording* recording) {
        World::Instance().Clear();
        Sprite::ReleaseAll();
        AudioClip::ReleaseAll();
        Graphics::OpenHeadless(1080, 1920);
        SceneManager::LoadScene("Start");
        World::Instance().Step(Step);
        DrawFrame(recording);
        SceneManager::LoadScene("Main");
        for (int i = 0; i < 2; ++i) World::Instance().Step(Step);
        DrawFrame(recording);
    }

private:
    static void DrawFrame(Recording* recording) {
        if (recording) Graphics::LogDraws(&recording->frames.emplace_back());
        Frame::Render();
        SDL_RenderFlush(Graphics::renderer());
        Graphics::LogDraws(nullptr);
        if (recording) recording->AddUploaded();
    }

    std::string dataDir;
};

void BM_StartToStageFrame(benchmark::State& state) {
    Start start;
    for (auto _ : state) Start::Run(nullptr);
}
BENCHMARK(BM_StartToStageFrame)->Unit(benchmark::kMillisecond);

Recording RecordedStart() {
    Recording recording;
    Start start;
    Start::Run(&recording);
    return recording;
}

// Decodes the files into textures, and replays the frames' fills and copies of them when `draw`.
void PlainSdlStart(benchmark::State& state, bool draw) {
    const Recording recording = RecordedStart();
    Graphics::OpenHeadless(1080, 1920);
    SDL_Renderer* renderer = Graphics::renderer();
    std::map<std::string, SDL_Texture*> textures;
    for (auto _ : state) {
        for (const std::string& file : recording.files) {
            SDL_Surface* picture = IMG_Load(file.c_str());
            if (!picture) {
                state.SkipWithError(("cannot decode " + file).c_str());
                break;
            }
            textures[file] = SDL_CreateTextureFromSurface(renderer, picture);
            SDL_FreeSurface(picture);
        }
        for (const auto& frame : recording.frames) {
            if (!draw) break;
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (DrawCall call : frame) {
                if (call.texture) {
                    const auto file = recording.fileOf.find(call.texture);
                    if (file == recording.fileOf.end()) continue;
                    call.texture = textures.at(file->second);
                }
                Replay(renderer, call);
            }
            SDL_RenderFlush(renderer);
        }
        for (auto& [file, texture] : textures) SDL_DestroyTexture(texture);
        textures.clear();
    }
    state.counters["pictures"] = static_cast<double>(recording.files.size());
    Graphics::Close();
}

void BM_PlainSdlStart(benchmark::State& state) { PlainSdlStart(state, true); }
BENCHMARK(BM_PlainSdlStart)->Unit(benchmark::kMillisecond);

void BM_PlainSdlDecode(benchmark::State& state) { PlainSdlStart(state, false); }
BENCHMARK(BM_PlainSdlDecode)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv) { return RunWithRatios(argc, argv, {{"BM_StartToStageFrame", "BM_PlainSdlStart", 1.3}}); }
