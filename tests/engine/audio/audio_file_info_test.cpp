/*
 * Reads the headers of WAV and Ogg Vorbis data and checks the format, rate, frame count and length
 * found there. WAV input comes from WavWriter, so writer and reader are held to the same layout,
 * and damaged variants are made by cutting or patching good bytes. On bad input Read returns an
 * empty result and puts the reason into the error string.
 */
#include "engine/audio/audio_file_info.hpp"

#include "engine/audio/synth/wav_writer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace brindle {
namespace {

// A file that cannot be opened yields an empty vector, not an error.
std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream file(std::string(BRINDLEMARK_SOURCE_DIR) + "/tests/fixtures/audio/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(AudioFileInfoTest, WrittenWavReadsBack) {
    const std::vector<int16_t> samples(11025, 1000);
    const std::vector<uint8_t> bytes = WavWriter::EncodeMono16(samples, 22050);
    std::string error;
    const auto info = AudioFileInfo::Read(bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->Format, EAudioFileFormat::Wav);
    EXPECT_EQ(info->Channels, 1);
    EXPECT_EQ(info->SampleRate, 22050);
    EXPECT_EQ(info->BitsPerSample, 16);
    EXPECT_EQ(info->Frames, 11025u);
    EXPECT_DOUBLE_EQ(info->Seconds(), 0.5);
    ASSERT_EQ(info->DataOffset + info->DataBytes, bytes.size());
    // Samples are stored low byte first: 1000 is 232 + 3 * 256, so the two bytes are 232 and 3.
    EXPECT_EQ(bytes[info->DataOffset] | (bytes[info->DataOffset + 1] << 8), 1000);
}

TEST(AudioFileInfoTest, SkipsUnknownChunksAndKeepsWhatACutFileHas) {
    std::vector<uint8_t> bytes = WavWriter::EncodeMono16(std::vector<int16_t>(100, 0), 8000);
    // A "LIST" chunk of odd size (padded) between the format and the data.
    const std::vector<uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The format chunk ends at 36: 12 bytes of RIFF header, 8 of chunk header and 16 of format
    // fields. A reader that ignored the padding byte would look for the data chunk one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    // 100 frames of 2 bytes are 200 bytes; the 160 left make 80 frames, although the data chunk
    // still announces 200.
    bytes.resize(bytes.size() - 40);  // cut short: 80 of the 100 frames remain
    std::string error;
    const auto info = AudioFileInfo::Read(bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->Frames, 80u);
}

TEST(AudioFileInfoTest, OggVorbisLengthFromItsLastPage) {
    const std::vector<uint8_t> bytes = readFixture("tone_half_second.ogg");
    ASSERT_FALSE(bytes.empty());
    std::string error;
    const auto info = AudioFileInfo::Read(bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->Format, EAudioFileFormat::OggVorbis);
    EXPECT_EQ(info->Channels, 1);
    EXPECT_EQ(info->SampleRate, 22050);
    EXPECT_NEAR(info->Seconds(), 0.5, 0.01);
}

TEST(AudioFileInfoTest, DamagedFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> wav = WavWriter::EncodeMono16(std::vector<int16_t>(10, 0), 8000);
    std::vector<uint8_t> ogg = readFixture("tone_half_second.ogg");
    struct Case {
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    // Of the WAV, 12 bytes hold just the RIFF header, 30 end inside the format fields and 36 end
    // right after them. The Ogg cut at 20 falls inside the 27 fixed bytes of a page header.
    std::vector<Case> cases{
        {{}, "not a WAV"},
        {{'h', 'e', 'l', 'l', 'o'}, "not a WAV"},
        {std::vector<uint8_t>(wav.begin(), wav.begin() + 12), "no format chunk"},
        {std::vector<uint8_t>(wav.begin(), wav.begin() + 30), "cut short"},
        {std::vector<uint8_t>(wav.begin(), wav.begin() + 36), "no data chunk"},
        {std::vector<uint8_t>(ogg.begin(), ogg.begin() + 20), "damaged"},
    };
    std::vector<uint8_t> compressed = wav;
    compressed[20] = 2;  // ADPCM
    cases.push_back({compressed, "not PCM"});
    std::vector<uint8_t> silentRate = wav;
    silentRate[24] = silentRate[25] = silentRate[26] = silentRate[27] = 0;
    cases.push_back({silentRate, "no channels, rate"});
    std::vector<uint8_t> notVorbis = ogg;
    // Byte 26 of an Ogg page counts the segment table entries that follow it. With one entry the
    // packet starts at 28, and after its type byte the v of "vorbis" is at 29.
    notVorbis[28 + notVorbis[26]] = 'x';
    cases.push_back({notVorbis, "not Vorbis"});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioFileInfo::Read(c.bytes, error)) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace brindle
