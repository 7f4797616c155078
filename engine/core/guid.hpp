#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindle {

/// A 128-bit identifier written as 36 lower-case characters: 8-4-4-4-12 hexadecimal digits joined by hyphens.
class Guid {
public:
    /// The nil identifier (all zeros).
    Guid() = default;

    /// A fresh random (version 4) identifier, from the operating system's random source.
    static Guid NewGuid();
    /// Parses the 36-character form (upper- or lower-case digits); none for anything else.
    static std::optional<Guid> Parse(std::string_view text);
    /// "00000000-0000-0000-0000-000000000000".
    static const std::string& NilText();

    bool IsNil() const;
    std::string ToString() const;

    bool operator==(const Guid&) const = default;

private:
    std::array<uint8_t, 16> bytes{};
};

}  // namespace brindle
