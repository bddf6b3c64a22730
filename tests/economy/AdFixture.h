/*
 * Puts the advert manager between two test doubles: a test plays the SDK's events through one and
 * reads what reached the native side from the other. Both are installed before the manager is
 * created and removed only after the base tear-down.
 */
#pragma once

#include <memory>

#include "economy/ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdProvider.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/services/ScriptedAdProvider.h"
#include "support/WorldTest.h"

// A started advert manager on the scripted SDK, with a recording native side.
class AdFixture : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto recording = std::make_unique<RecordingNativeSide>();
        // Taken before the move; Install gets the ownership, so this pointer must not be used
        // after TearDown.
        native = recording.get();
        NativeSide::Install(std::move(recording));
        auto provider = std::make_unique<ScriptedAdProvider>();
        sdk = provider.get();
        AdProvider::Install(std::move(provider));
        ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
        // The manager starts in this frame, so tests begin with its first load already requested.
        Frames(1);
    }
    void TearDown() override {
        WorldTest::TearDown();
        AdProvider::Install(nullptr);
        NativeSide::Install(nullptr);
    }

    // The newest advert loaded and ready to show.
    void Loaded() {
        sdk->LoadOk();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ads->IsLoaded());
    }

    AdManager* ads = nullptr;
    ScriptedAdProvider* sdk = nullptr;
    RecordingNativeSide* native = nullptr;
};
