#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brindle {

/// Writes 16-bit mono PCM WAV files.
class WavWriter {
public:
    /// The bytes of a complete WAV file (RIFF header, "fmt " and "data" chunks).
    static std::vector<uint8_t> EncodeMono16(const std::vector<int16_t>& samples, int sampleRate);

    /// Writes the file through a temporary file and a rename, so a reader never sees half a file. On failure returns
    /// false and sets error to a message naming the path.
    static bool WriteMono16(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
                            std::string& error);
};

}  // namespace brindle
