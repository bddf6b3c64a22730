// The game screen at 1080 x 1920 on the software renderer.
//
// Frame: one frame's update and draw of "Main" with five dressed bodies added by the add button
// and the menus unfolded, next to raw SDL drawing of the same textures in the same order.
// Screenshot: the captured pixels kept and saved by the gallery button (PNG, Base64, the file and
// its copy into the gallery folder), next to encoding the same pixels with libpng alone and
// writing them the same way: the same atomic, flushed file write and the same copy. The whole
// screenshot button, which draws the stage once more first, is measured beside them.
// HD save: the share panel's picture at 2x from the 2x art, next to raw SDL drawing the same frame
// at 2x from the same pictures, encoded and written the same way.
#include <png.h>
#include <zlib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "DrawReplay.h"
#include "MainStage.h"
#include "menus/UIController.h"
#include "menus/dressup/StageFocus.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/render/BandedPicture.h"
#include "platform/render/Camera.h"
#include "platform/render/HdArt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/services/DesktopNativeSide.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ToastQueue.h"
#include "screens/game/UIGame.h"

namespace fs = std::filesystem;

namespace {
constexpr float Step = 1.0f / 60;

class DressedGameScreen : public MainStage {
public:
    explicit DressedGameScreen(int bodies = UIGame::MaxBodies) {
        if (GameObject* guide = UIController::Instance->GuidePanel.Get()) guide->SetActive(false);
        outfit.Load(Body(), Background());
        for (int k = 1; k < bodies; ++k) {
            Game().OnAddBtnClick();
            World::Instance().Step(Step);
            outfit.Load(Body(), Background());
        }
        UIController::Instance->OnArrowBtnClick();
        for (int i = 0; i < 60; ++i) World::Instance().Step(Step);
        Frame::Render();
        const fs::path data = Application::persistentDataPath();
        gallery = data / "Pictures" / "Lumidoll";
        NativeSide::Install(
            std::make_unique<DesktopNativeSide>(ToastQueue::Instance(), data, gallery, "", DesktopNativeSide::Offline()));
    }
    static UIGame& Game() { return *UIController::Instance->gameObject()->Find("GamePanel")->GetComponent<UIGame>(); }

    fs::path gallery;
};

void BM_GameScreenFrame(benchmark::State& state) {
    DressedGameScreen screen;
    RunEngineFrames(state);
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMillisecond);

void BM_GameScreenFrameOneBody(benchmark::State& state) {
    DressedGameScreen screen(1);
    RunEngineFrames(state);
}
BENCHMARK(BM_GameScreenFrameOneBody)->Unit(benchmark::kMillisecond);

void BM_GameScreenRawSdl(benchmark::State& state) {
    DressedGameScreen screen;
    ReplayRawFrames(state);
}
BENCHMARK(BM_GameScreenRawSdl)->Unit(benchmark::kMillisecond);

// The captured pixels to the gallery: PNG, Base64, the file and its copy.
void BM_ScreenshotToGallery(benchmark::State& state) {
    DressedGameScreen screen;
    UIGame& game = DressedGameScreen::Game();
    auto picture = game.CaptureCamera(*Camera::main(), {0, 0, Screen::width, Screen::height});
    for (auto _ : state) {
        game.KeepScreenshot(*picture);
        game.OnSaveToPhotoAlbumBtnClick();
    }
    if (!fs::exists(screen.gallery / game.SharedImagFileName)) state.SkipWithError("the picture did not reach the gallery");
}
BENCHMARK(BM_ScreenshotToGallery)->Unit(benchmark::kMillisecond);

// The whole screenshot button, drawing the stage once more; no baseline.
void BM_ScreenshotButton(benchmark::State& state) {
    DressedGameScreen screen;
    for (auto _ : state) DressedGameScreen::Game().OnScreenshotBtnClick();
}
BENCHMARK(BM_ScreenshotButton)->Unit(benchmark::kMillisecond);

std::vector<unsigned char> EncodeWithLibpng(SDL_Surface& rgb, int level = Z_DEFAULT_COMPRESSION) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.w), static_cast<png_uint_32>(rgb.h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgb.h; ++y) png_write_row(png, static_cast<png_bytep>(rgb.pixels) + y * rgb.pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void BM_LibpngToGallery(benchmark::State& state) {
    DressedGameScreen screen;
    auto picture = DressedGameScreen::Game().CaptureCamera(*Camera::main(), {0, 0, Screen::width, Screen::height});
    SDL_Surface& pixels = *picture->surface();
    const fs::path file = fs::path(Application::persistentDataPath()) / "Baseline.png";
    fs::create_directories(screen.gallery);
    for (auto _ : state) {
        File::WriteAllBytes(file.string(), EncodeWithLibpng(pixels));
        fs::copy_file(file, screen.gallery / file.filename(), fs::copy_options::overwrite_existing);
    }
}
BENCHMARK(BM_LibpngToGallery)->Unit(benchmark::kMillisecond);

// The share panel's HD save: the stage drawn again at 2x in bands from the 2x art (each strip
// read when a band shows it), streamed into a PNG, the file and its copy into the gallery.
void BM_HdSaveToGallery(benchmark::State& state) {
    DressedGameScreen screen;
    UIGame& game = DressedGameScreen::Game();
    game.OnScreenshotBtnClick();
    for (auto _ : state) game.OnSaveHdBtnClick();
    if (!fs::exists(screen.gallery / game.HdImgFileName)) state.SkipWithError("the HD picture did not reach the gallery");
}
BENCHMARK(BM_HdSaveToGallery)->Unit(benchmark::kMillisecond);

// The same frame drawn at 2x with raw SDL: the engine's calls for the whole picture logged once
// (one band), then each round the 2x strips decoded into textures as the save decodes them, the
// calls replayed into one target of the picture's size, read back, encoded by libpng at the
// save's level, written and copied the same way.
void BM_HdRawSdl(benchmark::State& state) {
    DressedGameScreen screen;
    Camera& camera = *Camera::main();
    std::vector<DrawCall> frame;
    std::map<SDL_Texture*, std::string> strips;  // the 2x art's textures, by the files they come from
    {
        const StageFocus::HomeView stage{camera};
        HdArt art(UIGame::StageArt);
        const Vector2 size{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        Graphics::LogDraws(&frame);
        BandedPicture::Render(
            size, UIGame::HdScale,
            [&] {
                Graphics::Fill({0, 0, size.x, size.y}, camera.backgroundColor);
                Canvas::DrawAll(true);
                camera.Render();
                for (GameObject* object : World::Instance().AllObjects())
                    for (const SpriteRenderer* renderer : object->GetComponents<SpriteRenderer>())
                        if (const HdArt::Strips* twin = HdArt::StripsOf(renderer->sprite.get()))
                            for (const auto& strip : *twin)
                                if (strip->texture->uploaded()) strips[strip->texture->Native()] = strip->texture->file();
            },
            UIGame::HdScale * Screen::height);
        Graphics::LogDraws(nullptr);
    }
    state.counters["draws"] = static_cast<double>(frame.size());
    SDL_Renderer* renderer = Graphics::renderer();
    const int width = UIGame::HdScale * Screen::width, height = UIGame::HdScale * Screen::height;
    const fs::path file = fs::path(Application::persistentDataPath()) / "BaselineHd.png";
    fs::create_directories(screen.gallery);
    for (auto _ : state) {
        std::map<SDL_Texture*, SDL_Texture*> read;
        for (const auto& [old, path] : strips) {
            SDL_Surface* picture = IMG_Load(path.c_str());
            read[old] = SDL_CreateTextureFromSurface(renderer, picture);
            SDL_FreeSurface(picture);
        }
        SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        SDL_SetRenderTarget(renderer, target);
        for (DrawCall call : frame) {
            if (const auto found = read.find(call.texture); found != read.end()) call.texture = found->second;
            if (call.texture) SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
            Replay(renderer, call);
        }
        SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch);
        SDL_SetRenderTarget(renderer, nullptr);
        File::WriteAllBytes(file.string(), EncodeWithLibpng(*rgb, 3));
        fs::copy_file(file, screen.gallery / file.filename(), fs::copy_options::overwrite_existing);
        SDL_FreeSurface(rgb);
        SDL_DestroyTexture(target);
        for (const auto& [old, texture] : read) SDL_DestroyTexture(texture);
    }
}
BENCHMARK(BM_HdRawSdl)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_GameScreenFrame", "BM_GameScreenRawSdl", 1.15},
                          {"BM_GameScreenFrame", "BM_GameScreenFrameOneBody", 1.5},
                          {"BM_ScreenshotToGallery", "BM_LibpngToGallery", 1.2},
                          {"BM_HdSaveToGallery", "BM_HdRawSdl", 1.2}});
}
