/*
 * Drives an AudioPlayback by hand, without a scene or a sound card, and checks its position, its
 * state and the calls it makes on the backend. The playback keeps its own position, which Advance
 * moves on, and the backend hears of starts, stops and volume changes. Tests that look at those
 * calls use the recording backend, whose voices are numbered from 1. A seek or a loop change
 * during play shows up there as a new start at the wanted offset.
 */
#include "engine/audio/audio_playback.hpp"

#include "engine/audio/silent_audio_backend.hpp"
#include "tests/engine/audio/recording_audio_backend.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindle {
namespace {

// A name and a length are enough here, since neither backend is asked to decode samples.
std::shared_ptr<AudioClip> clipOf(double seconds, const char* name = "clip") {
    return std::make_shared<AudioClip>(name, seconds);
}

TEST(AudioPlaybackTest, OnceThroughRunsToItsEndAndStaysThere) {
    SilentAudioBackend backend;
    AudioPlayback playback(&backend);
    playback.SetClip(clipOf(1.0, "bow_2"));
    EXPECT_EQ(playback.ClipName(), "bow_2");
    EXPECT_DOUBLE_EQ(playback.ClipLength(), 1.0);
    playback.Play();
    for (int frame = 0; frame < 3; ++frame) playback.Advance(0.25);
    EXPECT_TRUE(playback.Playing());
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 0.75);
    // 0.75 + 0.5 would be 1.25, but the position is held at the clip's length.
    playback.Advance(0.5);
    EXPECT_FALSE(playback.Playing());
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 1.0);
    playback.Advance(0.5);  // a stopped playback does not move
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 1.0);

    playback.Play();
    EXPECT_TRUE(playback.Playing());
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 0.0);
}

TEST(AudioPlaybackTest, LoopWrapsAndPlayRestarts) {
    testing::RecordingAudioBackend backend;
    AudioPlayback playback(&backend);
    playback.SetClip(clipOf(1.0));
    playback.SetLoop(true);
    playback.Play();
    playback.Advance(0.75);
    playback.Advance(0.75);
    // 0.75 + 0.75 = 1.5 has wrapped to 0.5, and a further 1.0 is one whole round, which ends at
    // 0.5 again.
    playback.Advance(1.0);
    EXPECT_TRUE(playback.Playing());
    EXPECT_NEAR(playback.TimePosition(), 0.5, 1e-12);
    ASSERT_EQ(backend.started.size(), 1u);  // wrapping is the backend's own repeat, not a new sound
    EXPECT_TRUE(backend.started[0].loop);

    playback.Play();  // already playing: from the start again, on a fresh sound
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 0.0);
    EXPECT_EQ(backend.stopped, std::vector<VoiceId>{1});
    ASSERT_EQ(backend.started.size(), 2u);
    EXPECT_DOUBLE_EQ(backend.started[1].offset, 0.0);
}

TEST(AudioPlaybackTest, StopEndsTheSoundAndRewinds) {
    testing::RecordingAudioBackend backend;
    AudioPlayback playback(&backend);
    playback.SetClip(clipOf(2.0));
    playback.Play();
    playback.Advance(0.5);
    playback.Stop();
    EXPECT_FALSE(playback.Playing());
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 0.0);
    EXPECT_EQ(backend.stopped, std::vector<VoiceId>{1});
    playback.Advance(0.5);
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 0.0);
    playback.Stop();  // nothing left to stop
    EXPECT_EQ(backend.stopped.size(), 1u);
}

TEST(AudioPlaybackTest, ChangingOrClearingTheClipStopsTheOldSound) {
    testing::RecordingAudioBackend backend;
    AudioPlayback playback(&backend);
    playback.SetClip(clipOf(2.0, "old"));
    playback.Play();
    playback.Advance(0.5);
    playback.SetClip(nullptr);
    EXPECT_EQ(backend.stopped, std::vector<VoiceId>{1});
    EXPECT_FALSE(playback.Playing());
    EXPECT_EQ(playback.ClipName(), "");
    EXPECT_DOUBLE_EQ(playback.ClipLength(), 0.0);
    playback.Play();  // no clip: nothing is started, the old clip does not come back
    EXPECT_FALSE(playback.Playing());
    EXPECT_EQ(backend.started.size(), 1u);

    // A clip of zero length has nothing to play, so Play leaves the playback stopped.
    playback.SetClip(clipOf(0.0, "empty"));
    playback.Play();
    EXPECT_FALSE(playback.Playing());
}

TEST(AudioPlaybackTest, SeekingContinuesFromTheNewPosition) {
    testing::RecordingAudioBackend backend;
    AudioPlayback playback(&backend);
    playback.SetClip(clipOf(2.0));
    playback.SetTimePosition(0.5);  // stopped: only the position moves
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 0.5);
    EXPECT_TRUE(backend.started.empty());

    playback.Play();
    playback.SetTimePosition(1.5);
    // One start from Play and one from the seek, which replaces voice 1 with a new sound at 1.5.
    ASSERT_EQ(backend.started.size(), 2u);
    EXPECT_DOUBLE_EQ(backend.started[1].offset, 1.5);
    EXPECT_EQ(backend.stopped, std::vector<VoiceId>{1});

    playback.SetTimePosition(-3.0);
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 0.0);
    playback.SetTimePosition(99.0);  // to the end of a once-through sound: it is over
    EXPECT_DOUBLE_EQ(playback.TimePosition(), 2.0);
    EXPECT_FALSE(playback.Playing());
    // The seek to -3.0 was clamped to 0 and started the third sound; the one to 99.0 started none,
    // as it ended the playback.
    EXPECT_EQ(backend.started.size(), 3u);
}

TEST(AudioPlaybackTest, VolumeIsClampedAndReachesThePlayingSound) {
    testing::RecordingAudioBackend backend;
    AudioPlayback playback(&backend);
    playback.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(playback.Volume(), 1.0f);
    playback.SetVolume(0.25f);
    EXPECT_TRUE(backend.volumes.empty());  // nothing plays yet
    playback.SetClip(clipOf(1.0));
    playback.Play();
    EXPECT_FLOAT_EQ(backend.started[0].volume, 0.25f);
    // Clamped to 0, and this time passed on to the backend, because voice 1 is playing.
    playback.SetVolume(-1.0f);
    ASSERT_EQ(backend.volumes.size(), 1u);
    EXPECT_EQ(backend.volumes[0], (std::pair<VoiceId, float>{1, 0.0f}));
}

TEST(AudioPlaybackTest, LoopSwitchedWhilePlayingKeepsThePosition) {
    testing::RecordingAudioBackend backend;
    AudioPlayback playback(&backend);
    playback.SetClip(clipOf(1.0));
    playback.Play();
    playback.Advance(0.4);
    playback.SetLoop(true);
    // The loop flag is handed over when a sound starts, so changing it takes a second start, at
    // the position reached so far.
    ASSERT_EQ(backend.started.size(), 2u);
    EXPECT_TRUE(backend.started[1].loop);
    EXPECT_DOUBLE_EQ(backend.started[1].offset, 0.4);
    // 0.4 + 0.8 = 1.2 wraps to 0.2; without the loop the playback would have ended at 1.0.
    playback.Advance(0.8);
    EXPECT_TRUE(playback.Playing());
    EXPECT_NEAR(playback.TimePosition(), 0.2, 1e-12);
}

}  // namespace
}  // namespace brindle
