#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace brindle {

/// Container formats that clips are loaded from.
enum class EAudioFileFormat { Wav, OggVorbis };

/// What the header of a sound file says: format, channels, rate and length. Read without decoding the sound, so that
/// the silent backend knows a clip's length without an audio device.
struct AudioFileInfo {
    EAudioFileFormat Format = EAudioFileFormat::Wav;
    int Channels = 0;
    /// Frames per second.
    int SampleRate = 0;
    /// Bits per sample of a PCM WAV file; 0 for compressed formats.
    int BitsPerSample = 0;
    /// Number of sample frames.
    uint64_t Frames = 0;
    /// Where the samples of a WAV file start, and how many bytes they take.
    size_t DataOffset = 0;
    size_t DataBytes = 0;

    /// Length in seconds.
    double Seconds() const { return SampleRate > 0 ? static_cast<double>(Frames) / SampleRate : 0.0; }

    /// Reads a WAV (PCM or IEEE float) or Ogg Vorbis file. On failure returns nothing and sets error to the reason.
    static std::optional<AudioFileInfo> Read(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace brindle
