/*
 * Tests the audio component inside a running scene: what moves its position, what silences it and
 * how it finds its audio system. Ticking the scene moves playing sources on through the registered
 * AudioSystem and also updates the backend. The recording backend shows which voices were started
 * and stopped. A system is registered with the scene but not owned by it, so a test that ends one
 * early has to remove it first.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/audio/audio_clip_loader.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine/audio/recording_audio_backend.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace brindle {
namespace {

std::shared_ptr<AudioClip> clipOf(double seconds, const char* name = "clip") {
    return std::make_shared<AudioClip>(name, seconds);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        scene.AddSystem(system);
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // The component is handed the system directly and so needs no container.
    AudioSource& newSource(const char* name = "Speaker") {
        return scene.CreateGameObject(name).AddComponent<AudioSource>(&system);
    }

    // The order of these members matters: they are destroyed in reverse, so the scene goes before
    // the system registered with it, and the system before the backend it uses.
    testing::RecordingAudioBackend backend;
    AudioSystem system{backend};
    Scene scene;
};

TEST_F(AudioSourceTest, PositionFollowsRealFrameTimeAndStopsAtTheEnd) {
    AudioSource& source = newSource();
    source.SetClip(clipOf(1.0, "NextWave"));
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    ASSERT_EQ(backend.started.size(), 1u);
    EXPECT_EQ(backend.started[0].clip, "NextWave");

    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_NEAR(source.TimePosition(), 0.2, 1e-6);
    // Stopped game time does not stop sound.
    scene.GetTime().SetTimeScale(0.0f);
    scene.Tick(0.3f);
    EXPECT_NEAR(source.TimePosition(), 0.5, 1e-6);
    // Six frames bring the sum to 1.1 s, one frame more than needed, so float rounding cannot
    // leave the clip just short of its end.
    for (int frame = 0; frame < 6; ++frame) scene.Tick(0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.TimePosition(), 1.0);
    EXPECT_GT(backend.updates, 0);
}

TEST_F(AudioSourceTest, LoopingWrapsAndStopRewinds) {
    AudioSource& source = newSource();
    source.SetClip(clipOf(0.5));
    source.SetLoop(true);
    source.Play();
    // Seven frames make 0.7 s, which wraps once in a clip of 0.5 s and leaves 0.2.
    for (int frame = 0; frame < 7; ++frame) scene.Tick(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.TimePosition(), 0.2, 1e-6);
    EXPECT_EQ(backend.started.size(), 1u);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.TimePosition(), 0.0);
    EXPECT_EQ(backend.stopped, std::vector<VoiceId>{1});
    scene.Tick(0.1f);
    EXPECT_DOUBLE_EQ(source.TimePosition(), 0.0);
}

TEST_F(AudioSourceTest, MissingClipWarnsAndPlaysNothing) {
    testing::TempDir dir;
    SilentAudioBackend silent;
    // Destroyed at the end of this test, before the fixture's scene and the source in it, so it
    // relies on a system letting go of its sources when it goes.
    AudioSystem silentSystem(silent);
    const AssetIndex assets(dir.Path());
    AudioClipLoader loader(silent, assets);
    AudioSource& source = scene.CreateGameObject("Speaker").AddComponent<AudioSource>(&silentSystem);
    source.SetClip(clipOf(2.0, "earlier"));

    LogCapture log;
    source.SetClip(loader.Load("Sound/NoSuchSound"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound/NoSuchSound"));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.ClipName(), "");  // the earlier clip is not played instead
    EXPECT_DOUBLE_EQ(source.ClipLength(), 0.0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
    AudioSource& first = newSource("First");
    first.SetClip(clipOf(5.0));
    first.Play();
    first.SetEnabled(false);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_EQ(backend.stopped, std::vector<VoiceId>{1});
    first.Play();  // a disabled source plays nothing
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_EQ(backend.started.size(), 1u);

    first.SetEnabled(true);
    first.Play();
    scene.Tick(0.1f);
    // Switching off the whole object works like disabling the source: the second voice is stopped
    // and the system no longer counts the source.
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(backend.stopped.size(), 2u);
    EXPECT_EQ(system.SourceCount(), 0u);

    AudioSource& second = newSource("Second");
    second.SetClip(clipOf(5.0));
    second.Play();
    scene.Destroy(second.GetGameObject());
    // The checks come after a tick, so they do not depend on whether Destroy acts at once or
    // during the next frame.
    scene.Tick(0.1f);
    EXPECT_EQ(backend.stopped.back(), backend.started.back().voice);
    EXPECT_EQ(system.SourceCount(), 0u);
}

TEST_F(AudioSourceTest, SourcesFindTheSystemThroughTheContainer) {
    Container container;
    container.BindInstance(system);
    GameObject& object = scene.CreateGameObject("Injected");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(clipOf(1.0));
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on Injected: no audio system"));

    // Injection also reaches components added before it, so the source that just warned gets its
    // system and can play without being created anew.
    container.InjectGameObject(object);
    EXPECT_EQ(source.System(), &system);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioSystemTest, GoingFirstLetsGoOfItsSources) {
    testing::RecordingAudioBackend backend;
    Scene scene;
    auto system = std::make_unique<AudioSystem>(backend);
    scene.AddSystem(*system);
    AudioSource& source = scene.CreateGameObject("Speaker").AddComponent<AudioSource>(system.get());
    source.SetClip(clipOf(3.0));
    source.Play();
    // The scene has to drop its reference first, or the next tick would call into the freed
    // system.
    scene.RemoveSystem(*system);
    system.reset();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.System(), nullptr);
    EXPECT_EQ(backend.stopped, std::vector<VoiceId>{1});
    scene.Tick(0.1f);  // the scene's teardown later must not reach the freed system (sanitisers watch)
}

}  // namespace
}  // namespace brindle
