// Opens the real window under Xvfb and takes one frame. The test starts itself again as a child
// under xvfb-run with the X11 video driver; the child does the work.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/input/Gestures.h"
#include "platform/io/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "support/ProgramEngine.h"
#include "support/TempDir.h"

namespace {
bool IsChild() { return std::getenv("LUMIDOLL_WINDOW_CHILD") != nullptr; }

TEST(WindowTest, RealWindowFollowsItsShapeAndBandsOnlyBeyondTheGamesShapes) {
    if (!IsChild()) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // The X11 and GL drivers (dbus, Mesa) keep allocations for the life of the process, so the
        // leak checker of a sanitizer build stays out of the child; everything else still runs.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string sanitizer = std::string(asan ? asan : "") + ":detect_leaks=0";
        const std::string command =
            "xvfb-run -a -s '-screen 0 1200x1200x24' env LUMIDOLL_WINDOW_CHILD=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS='" + sanitizer +
            "' '" + self + "' --gtest_filter=WindowTest.* >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return;
    }
    Debug::SetEcho(false);
    {
        TempDir data;
        Options options;
        options.dataDir = data.path();
        options.resourceDir = LUMIDOLL_RESOURCE_DIR;
        options.width = options.height = 600;
        ProgramEngineSetAside aside;
        Engine engine(EngineSettingsOf(options));
        Game game(options);
        game.Start();
        World::Instance().DestroySceneRoots();  // an empty stage, not the start screen
        GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {200, 10, 10, 255};
        game.OpenWindow();
        // The game takes the whole window from 9:21 to 3:4, and the nearest of those beyond,
        // following every resize at once.
        const struct {
            int width, height, screenWidth, screenHeight;
        } shapes[] = {
            {450, 900, 450, 900},   // 1:2, a phone: all of it
            {540, 960, 540, 960},   // 9:16
            {600, 800, 600, 800},   // 3:4, a tablet
            {400, 1000, 400, 933},  // taller than 9:21: bands above and below
            {600, 600, 450, 600},   // square: bands at the sides
        };
        for (const auto& shape : shapes) {
            SDL_SetWindowSize(game.openWindow(), shape.width, shape.height);
            EXPECT_TRUE(game.WindowFrame(Game::FixedStep));
            EXPECT_EQ(Screen::width, shape.screenWidth) << shape.width << " x " << shape.height;
            EXPECT_EQ(Screen::height, shape.screenHeight) << shape.width << " x " << shape.height;
        }
        const auto shot = Graphics::CaptureScreen();
        EXPECT_EQ(shot->width(), Screen::width);
        EXPECT_EQ(shot->GetPixel(Screen::width / 2, 300), (Color{200, 10, 10, 255}));
        // A frame that changes nothing is not presented; the window's output, lost at the last
        // present, is drawn again for a read.
        EXPECT_TRUE(game.WindowFrame(Game::FixedStep));
        EXPECT_FALSE(game.presented());
        EXPECT_EQ(Graphics::CaptureScreen()->GetPixel(Screen::width / 2, 300), (Color{200, 10, 10, 255}));

        // Fingers land where they touch the window, though SDL's renderer hands them over
        // relative to its viewport (the letterboxed area): spreading two fingers by 60 window
        // pixels pinches by 60 screen pixels.
        float pinched = 0;
        Gestures::onPinch().AddListener([&](float delta) { pinched += delta; });
        const auto finger = [](Uint32 type, SDL_FingerID id, float windowX) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.touchId = 1;
            event.tfinger.fingerId = id;
            event.tfinger.x = windowX / 600;
            event.tfinger.y = 0.5f;
            SDL_PushEvent(&event);
        };
        finger(SDL_FINGERDOWN, 1, 250);
        finger(SDL_FINGERDOWN, 2, 350);
        finger(SDL_FINGERMOTION, 2, 410);
        EXPECT_TRUE(game.WindowFrame(Game::FixedStep));
        EXPECT_NEAR(pinched, 60, 0.5f);
        finger(SDL_FINGERUP, 1, 250);
        finger(SDL_FINGERUP, 2, 410);
        EXPECT_TRUE(game.WindowFrame(Game::FixedStep));
        game.CloseWindow();
    }
}
}
