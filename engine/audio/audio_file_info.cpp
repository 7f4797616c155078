/*
 * Finds a sound's format, rate and length from its container headers alone. Read picks a parser by
 * the leading tags: readWav walks the chunks forward until it meets the samples, while readOgg
 * takes the first page's header and then searches backward for the last granule position. Both
 * fill a local result, so a failure returns no half-filled info, only a message in error.
 */
#include "engine/audio/audio_file_info.hpp"

#include <algorithm>
#include <cstring>

namespace brindle {
namespace {

// Little-endian and without a bounds check: the caller must know that at + 1 lies inside the span.
// The wider reads below are built on this one and need their last byte inside as well.
uint32_t read16(std::span<const uint8_t> b, size_t at) { return b[at] | (static_cast<uint32_t>(b[at + 1]) << 8); }

// The bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t read32(std::span<const uint8_t> b, size_t at) { return read16(b, at) | (read16(b, at + 2) << 16); }

uint64_t read64(std::span<const uint8_t> b, size_t at) {
    return read32(b, at) | (static_cast<uint64_t>(read32(b, at + 4)) << 32);
}

// Checks the range before comparing, so a tag that would run past the end, or an empty span,
// simply does not match.
bool tagAt(std::span<const uint8_t> b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<AudioFileInfo> readWav(std::span<const uint8_t> b, std::string& error) {
    AudioFileInfo info;
    info.Format = EAudioFileFormat::Wav;
    bool haveFormat = false;
    size_t blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const size_t size = read32(b, at + 4);
        const size_t body = at + 8;
        const size_t available = b.size() - body;
        if (tagAt(b, at, "fmt ")) {
            // The fields read below reach up to body + 15, hence the minimum of 16.
            if (size < 16 || size > available) {
                error = "the format chunk is cut short";
                return std::nullopt;
            }
            const uint32_t encoding = read16(b, body);
            info.Channels = static_cast<int>(read16(b, body + 2));
            info.SampleRate = static_cast<int>(read32(b, body + 4));
            blockAlign = read16(b, body + 12);
            info.BitsPerSample = static_cast<int>(read16(b, body + 14));
            // 0xFFFE is the extensible header, which carries PCM or float as well.
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
                error = "the encoding " + std::to_string(encoding) + " is not PCM";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (tagAt(b, at, "data")) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            info.DataOffset = body;
            // A file cut short keeps the samples it has, as decoders do.
            info.DataBytes = std::min(size, available);
            // A zero frame size would divide by zero below. A rate above the int range turns
            // negative in the cast and is refused here too.
            if (info.Channels <= 0 || info.SampleRate <= 0 || blockAlign == 0) {
                error = "the format chunk has no channels, rate or frame size";
                return std::nullopt;
            }
            // Whole frames only: 10 bytes at 4 bytes a frame count as 2.
            info.Frames = info.DataBytes / blockAlign;
            return info;
        }
        // Chunks are padded to an even size.
        if (size > available) break;
        // A 5-byte chunk at 12 has its body at 20, so the next one starts at 20 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "there is no data chunk" : "there is no format chunk";
    return std::nullopt;
}

constexpr size_t OGG_PAGE_HEADER = 27;

std::optional<AudioFileInfo> readOgg(std::span<const uint8_t> b, std::string& error) {
    if (b.size() < OGG_PAGE_HEADER || b[4] != 0) {
        error = "the first Ogg page is damaged";
        return std::nullopt;
    }
    const uint32_t serial = read32(b, 14);
    const size_t segments = b[26];
    // The segment table holds one byte per segment. With one segment the packet starts at 28, so
    // its channel count is at 39 and its rate at 40.
    const size_t packet = OGG_PAGE_HEADER + segments;
    // The identification header: type 1, "vorbis", version (4 bytes), channels (1), rate (4).
    if (packet + 16 > b.size() || b[packet] != 1 || !tagAt(b, packet + 1, "vorbis")) {
        error = "the Ogg stream is not Vorbis";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.Format = EAudioFileFormat::OggVorbis;
    info.Channels = b[packet + 11];
    info.SampleRate = static_cast<int>(read32(b, packet + 12));
    if (info.Channels <= 0 || info.SampleRate <= 0) {
        error = "the Vorbis header has no channels or rate";
        return std::nullopt;
    }
    // The granule position of the stream's last page is its number of sample frames.
    for (size_t at = b.size() - OGG_PAGE_HEADER + 1; at-- > 0;) {
        if (tagAt(b, at, "OggS") && b[at + 4] == 0 && read32(b, at + 14) == serial) {
            const uint64_t granule = read64(b, at + 6);
            if (granule == ~0ull) continue;  // a page on which no packet ends
            info.Frames = granule;
            return info;
        }
    }
    error = "the Ogg stream has no final page";
    return std::nullopt;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(std::span<const uint8_t> bytes, std::string& error) {
    // A match on WAVE proves that 12 bytes exist, which is where readWav starts its walk.
    if (tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE")) return readWav(bytes, error);
    if (tagAt(bytes, 0, "OggS")) return readOgg(bytes, error);
    error = "not a WAV or Ogg Vorbis file";
    return std::nullopt;
}

}  // namespace brindle
