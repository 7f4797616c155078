/*
 * Loads sound clips by resource name from a temporary asset folder and checks their names, lengths
 * and warnings. Setup fills the folder with a generated WAV, a damaged one and a copied Ogg file,
 * then indexes it, and each test puts a loader on top of that index and a silent backend. A failed
 * load comes back as null with a warning in the log, not as an exception.
 */
#include "engine/audio/audio_clip_loader.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/audio/silent_audio_backend.hpp"
#include "engine/audio/synth/wav_writer.hpp"
#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindle {
namespace {

class AudioClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        // 11025 samples at 22050 per second make the half second expected of the clip.
        const std::vector<uint8_t> wav = WavWriter::EncodeMono16(std::vector<int16_t>(11025, 0), 22050);
        dir.Write("Sound/Beep.wav", std::string(wav.begin(), wav.end()));
        // The RIFF and WAVE marks are in their places but no usable chunk follows, so the clip is
        // found by name and fails only on its content.
        dir.Write("Sound/Broken.wav", "RIFF....WAVEjunk");
        std::filesystem::create_directories(dir.Path() / "Sound/Music");
        std::filesystem::copy_file(testing::FixturesDir() / "audio/tone_half_second.ogg",
                                   dir.Path() / "Sound/Music/Tune.ogg");
        // Created last, so that the files are already on disk when the index is built.
        index = std::make_unique<AssetIndex>(dir.Path());
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    testing::TempDir dir;
    std::unique_ptr<AssetIndex> index;
    SilentAudioBackend backend;
};

TEST_F(AudioClipLoaderTest, LoadsWavAndOggByResourceName) {
    AudioClipLoader loader(backend, *index);
    const auto beep = loader.Load("Sound/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "Beep");
    EXPECT_DOUBLE_EQ(beep->Length(), 0.5);
    ASSERT_NE(loader.Load("sound\\BEEP"), nullptr);  // lookups ignore case and take either slash

    const auto tune = loader.Load("Sound/Music/Tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->Name(), "Tune");
    EXPECT_NEAR(tune->Length(), 0.5, 0.01);
}

TEST_F(AudioClipLoaderTest, MissingOrBrokenClipsWarnOnceNamingThem) {
    AudioClipLoader loader(backend, *index);
    LogCapture log;
    EXPECT_EQ(loader.Load("Sound/Nope"), nullptr);
    EXPECT_EQ(loader.Load("Sound/Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound clip not found: Sound/Nope"));
    // One line for two loads: the repeated failure adds no second warning.
    EXPECT_EQ(log.Count("Sound/Nope"), 1);

    EXPECT_EQ(loader.Load("Sound/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound clip Sound/Broken (Broken.wav)"));

    // A name from data never reaches outside the assets.
    EXPECT_EQ(loader.Load("../Sound/Beep"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "../Sound/Beep"));
}

}  // namespace
}  // namespace brindle
