/*
 * Converts colours between float channels and hex text, reading "#RRGGBB" or "#RRGGBBAA" and
 * writing the long form.
 */
#include "engine/core/color.hpp"

#include <cmath>

namespace brindle {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int toByte(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<int>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and nine give four, so without an alpha pair the fourth
    // channel stays 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hexDigit(text[1 + i * 2]);
        const int lo = hexDigit(text[2 + i * 2]);
        // Any character that is not a hex digit rejects the whole text.
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    // Alpha is written too, so "#FF8000" comes back as "#FF8000FF".
    for (float channel : {r, g, b, a}) {
        const int v = toByte(channel);
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

}  // namespace brindle
