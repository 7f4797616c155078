/*
 * Builds, reads and writes 16-byte identifiers. The bytes are stored in text order, so Parse fills
 * them from left to right, ToString walks them the same way, and the text of any identifier parses
 * back to an equal one. Bad text gives an empty optional and not an exception.
 */
#include "engine/core/guid.hpp"

#include <random>

namespace brindle {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHyphenPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

Guid Guid::NewGuid() {
    static std::random_device device;
    Guid guid;
    for (size_t i = 0; i < guid.bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) guid.bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    // The version goes into the high half of byte 6 and the variant into the top two bits of byte
    // 8; the masks keep the other random bits. A byte 6 of 0xAB becomes 0x4B.
    guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x40);
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Guid guid;
    size_t nibble = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = hexValue(text[i]);
        if (v < 0) return std::nullopt;
        uint8_t& byte = guid.bytes[nibble / 2];
        // The first digit of a pair sets the high half and clears the low one, and the second is
        // or-ed in: "a7" gives 0xA0, then 0xA7. 36 characters less 4 hyphens leave 32 digits, so
        // the index stays within 16 bytes.
        byte = static_cast<uint8_t>(nibble % 2 == 0 ? v << 4 : byte | v);
        ++nibble;
    }
    return guid;
}

const std::string& Guid::NilText() {
    static const std::string nil = "00000000-0000-0000-0000-000000000000";
    return nil;
}

bool Guid::IsNil() const {
    for (uint8_t b : bytes)
        if (b != 0) return false;
    return true;
}

std::string Guid::ToString() const {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace brindle
