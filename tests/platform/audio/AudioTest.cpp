// Clips by name and sources on SDL's dummy audio driver: "is it playing" has a true answer.
#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/Resources.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {
// A mono 16-bit WAV of a tone lasting `seconds`.
void WriteTone(const std::string& path, double seconds) {
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 8000 : -8000));
}

class AudioTest : public WorldTest {
protected:
    TempDir dir;
    std::string previousRoot;
    void SetUp() override {
        WorldTest::SetUp();
        previousRoot = Resources::Root();
        std::filesystem::create_directories(dir / "Audio");
        WriteTone(dir / "Audio/effect_button.wav", 0.15);
        WriteTone(dir / "Audio/bgm.wav", 0.1);
        Resources::SetRoot(dir.path());
        // As headless runs do: the dummy driver, so no sound card is needed.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(Audio::Open());
    }
    void TearDown() override {
        WorldTest::TearDown();
        AudioClip::ReleaseAll();
        Resources::SetRoot(previousRoot);
    }
};

TEST_F(AudioTest, SourcesPlayPauseResumeAndStop) {
    auto* source = GameObject::Create("EffectSource")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Audio/effect_button");
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "effect_button");
    EXPECT_FALSE(source->isPlaying());
    Audio::TakePlayed();

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::TakePlayed(), std::vector<std::string>{"effect_button"});

    // A clip that ends stops playing by itself (the dummy driver plays in real time).
    source->Play();
    for (int i = 0; i < 200 && source->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(source->isPlaying());
}

// Headless frames run far ahead of the device: the game clock says when a clip is over, and
// time spent paused does not count, whether the clip was decoded whole or is streamed.
TEST_F(AudioTest, AClipEndsWhenItsGameTimeIsUp) {
    for (const AudioClipLoadType type : {AudioClipLoadType::DecompressOnLoad, AudioClipLoadType::Streaming}) {
        SCOPED_TRACE(static_cast<int>(type));
        AudioClip::ReleaseAll();
        auto* source = GameObject::Create("EffectSource")->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("Audio/effect_button", type);
        ASSERT_EQ(source->clip->loadType(), type);
        ASSERT_NEAR(source->clip->length(), 0.15, 0.01);
        source->Play();
        Frames(6);
        source->Pause();
        Frames(30);
        source->UnPause();
        EXPECT_TRUE(source->isPlaying()) << "0.1 s played of 0.15";
        Frames(3);
        EXPECT_FALSE(source->isPlaying());
        // Music loops on, whatever the clock says.
        source->loop = true;
        source->Play();
        Frames(30);
        EXPECT_TRUE(source->isPlaying());
        source->Stop();
    }
}

TEST_F(AudioTest, LoopingMusicKeepsPlayingAndMissingClipsAreNull) {
    for (const AudioClipLoadType type : {AudioClipLoadType::DecompressOnLoad, AudioClipLoadType::Streaming}) {
        AudioClip::ReleaseAll();
        auto* music = GameObject::Create("BgmSource")->AddComponent<AudioSource>();
        music->clip = AudioClip::Load("Audio/bgm", type);
        ASSERT_NE(music->clip, nullptr);
        EXPECT_EQ(music->clip->loadType(), type);
        music->loop = true;
        music->Play();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(music->isPlaying());
        music->gameObject()->SetActive(false);  // a hidden source stops
        EXPECT_FALSE(music->isPlaying());
    }
    ExpectErrorLogged("no sound at \"Audio/nothing\"");
    EXPECT_EQ(AudioClip::Load("Audio/nothing"), nullptr);
    ExpectErrorLogged("refused resource path \"../outside\"");
    ExpectErrorLogged("no sound at \"../outside\"");
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
}

// A streamed clip plays from its file through the mixer's one music stream: the same controls
// as a clip in memory, and a second streamed clip takes the stream over.
TEST_F(AudioTest, StreamedMusicPausesResumesAndGivesWayToTheNext) {
    WriteTone(dir / "Audio/theme.wav", 0.15);
    auto* music = GameObject::Create("BgmSource")->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("Audio/bgm", AudioClipLoadType::Streaming);
    auto* theme = GameObject::Create("ThemeSource")->AddComponent<AudioSource>();
    theme->clip = AudioClip::Load("Audio/theme", AudioClipLoadType::Streaming);
    auto* effect = GameObject::Create("EffectSource")->AddComponent<AudioSource>();
    effect->clip = AudioClip::Load("Audio/effect_button");
    music->loop = true;
    music->Play();
    effect->Play();  // effects mix over the music
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());

    theme->Play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(theme->isPlaying());
    music->Stop();  // no longer its stream: the theme plays on
    EXPECT_TRUE(theme->isPlaying());
    for (int i = 0; i < 200 && theme->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(theme->isPlaying());  // it ends by itself
}
}
