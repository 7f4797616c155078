// Runs the SDL_mixer backend on SDL's "dummy" driver, which plays into nothing in real time, so the tests need no
// sound card. Sounds are looped so that none ends on its own while a test runs.

#include "engine/audio/sdl_audio_backend.hpp"

#include "engine/audio/synth/wav_writer.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace brindle {
namespace {

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlAudioBackend::Settings settings;
        settings.Channels = 16;
        settings.AcceptDummyDriver = true;
        std::string error;
        backend = SdlAudioBackend::Open(settings, error);
        if (backend == nullptr) GTEST_SKIP() << "no dummy audio driver: " << error;
        const std::vector<uint8_t> wav = WavWriter::EncodeMono16(std::vector<int16_t>(22050, 1000), 22050);
        beep = backend->LoadClip(wav, "beep", error);
        ASSERT_NE(beep, nullptr) << error;
    }

    std::unique_ptr<SdlAudioBackend> backend;
    std::shared_ptr<AudioClip> beep;
};

TEST_F(SdlAudioBackendTest, DecodesWavAndOgg) {
    EXPECT_EQ(backend->Channels(), 16);
    EXPECT_EQ(beep->Name(), "beep");
    EXPECT_NEAR(beep->Length(), 1.0, 1e-3);

    std::ifstream file(testing::FixturesDir() / "audio/tone_half_second.ogg", std::ios::binary);
    const std::vector<uint8_t> ogg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string error;
    const auto tone = backend->LoadClip(ogg, "tone", error);
    ASSERT_NE(tone, nullptr) << error;
    EXPECT_NEAR(tone->Length(), 0.5, 0.01);

    const std::vector<uint8_t> junk{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_EQ(backend->LoadClip(junk, "junk", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(SdlAudioBackendTest, BusyChannelsDropSoundsAndOldHandlesStopNothing) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < 16; ++i) {
        voices.push_back(backend->Play(*beep, true, 1.0f, 0.0));
        ASSERT_NE(voices.back(), NO_VOICE) << i;
    }
    EXPECT_EQ(backend->Play(*beep, true, 1.0f, 0.0), NO_VOICE);

    backend->Stop(voices[3]);
    const VoiceId reused = backend->Play(*beep, true, 1.0f, 0.5);  // takes the freed channel
    ASSERT_NE(reused, NO_VOICE);
    EXPECT_NE(reused, voices[3]);
    backend->Stop(voices[3]);  // stale: must not stop the sound now on that channel
    backend->SetVolume(voices[3], 0.0f);
    backend->Update();
    EXPECT_EQ(backend->Play(*beep, true, 1.0f, 0.0), NO_VOICE);

    backend->Stop(reused);
    EXPECT_NE(backend->Play(*beep, true, 1.0f, 0.0), NO_VOICE);
}

TEST_F(SdlAudioBackendTest, AClipThatGoesAwayLeavesItsChannels) {
    for (int i = 0; i < 16; ++i) ASSERT_NE(backend->Play(*beep, true, 1.0f, i * 0.01), NO_VOICE);
    const std::vector<uint8_t> wav = WavWriter::EncodeMono16(std::vector<int16_t>(2205, 0), 22050);
    std::string error;
    const auto other = backend->LoadClip(wav, "other", error);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(backend->Play(*other, true, 1.0f, 0.0), NO_VOICE);
    beep.reset();  // its samples go; every channel playing them is halted first
    EXPECT_NE(backend->Play(*other, true, 1.0f, 0.0), NO_VOICE);
}

}  // namespace
}  // namespace brindle
