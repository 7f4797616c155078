/*
 * Builds a mono WAV file in memory and puts it on disk. EncodeMono16 lays out the 44-byte header
 * and the samples with helpers that write low bytes first, as the format demands. WriteMono16
 * saves those bytes under a temporary name and renames the result.
 */
#include "engine/audio/synth/wav_writer.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace brindle {
namespace {

// Writes the low byte first: 0x1234 becomes 34 12. Higher bits are dropped.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The array size of 5 admits only four-letter tags; the closing zero is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> WavWriter::EncodeMono16(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's
    // head make 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    put16(out, 2);                                      // bytes per frame
    put16(out, 16);                                     // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t sample : samples) put16(out, static_cast<uint16_t>(sample));
    return out;
}

bool WavWriter::WriteMono16(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
                            std::string& error) {
    const std::vector<uint8_t> bytes = EncodeMono16(samples, sampleRate);
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        error = path + ": cannot create its folder: " + ec.message();
        return false;
    }
    // The temporary file lies beside the target, so the rename stays within one folder.
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = path + ": cannot write the file";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is renamed.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        error = path + ": cannot replace the file: " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace brindle
