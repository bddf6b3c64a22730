// What a test of the real "Main" scene stands on: the shipped resources, a fresh data folder, a
// recording native side and a headless screen of the fixture's size.
#pragma once

#include <memory>

#include "app/MainScene.h"
#include "character/StageLayout.h"
#include "character/models/PropDressing.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/render/Graphics.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

class GameSceneFixture : public WorldTest {
protected:
    void SetUpGame(int width, int height) {
        WorldTest::SetUp();
        Application::SetDataPath(temp / "data");
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
        NativeSide::Install(std::make_unique<RecordingNativeSide>());
        Graphics::OpenHeadless(width, height);
        RegisterBodyTemplate();
        InstallPropBehaviour();
    }

    TempDir temp;
};
