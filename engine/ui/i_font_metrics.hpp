#pragma once

#include <string_view>

namespace brindle {

/// Sizes of one font at one size, in canvas units.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    /// Distance from one baseline to the next at line spacing 1.
    virtual float LineHeight() const = 0;
    /// Advance width of a UTF-8 string (kerning inside the string included).
    virtual float Measure(std::string_view utf8) const = 0;
};

}  // namespace brindle
