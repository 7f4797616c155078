#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace brindlemark {

/// Composite formatting: numbered placeholders "{0}", "{1,5}" (right-aligned in 5), "{0,-5}" (left-aligned),
/// "{0:N1}" (with a number format), and "{{" / "}}" for literal braces. Number formats: "N<d>" (group separators,
/// d decimals, default 2), "F<d>" (fixed, d decimals, default 2), "D<d>" (whole number, at least d digits); any
/// other format text is ignored. Numbers use the invariant culture ('.' decimal mark, ',' group separator).
///
/// A format text that does not parse (a lone brace, a bad index, an index without a value) is returned unchanged;
/// formatting never throws.
class CompositeFormat {
public:
    /// One value to place into a placeholder.
    class Arg {
    public:
        enum class Kind { Text, Signed, Unsigned, Single, Double, Boolean };

        Arg(std::string_view text) : kind(Kind::Text), text(text) {}
        Arg(const std::string& text) : kind(Kind::Text), text(text) {}
        Arg(const char* text) : kind(Kind::Text), text(text ? text : "") {}
        Arg(bool value) : kind(Kind::Boolean), signedValue(value ? 1 : 0) {}
        Arg(float value) : kind(Kind::Single), realValue(value) {}
        Arg(double value) : kind(Kind::Double), realValue(value) {}
        template <std::signed_integral I>
        requires(!std::same_as<I, bool>) Arg(I value) : kind(Kind::Signed), signedValue(value) {}
        template <std::unsigned_integral I>
        requires(!std::same_as<I, bool>) Arg(I value) : kind(Kind::Unsigned), unsignedValue(value) {}
        /// Enumerations are written as their number.
        template <class E>
        requires std::is_enum_v<E> Arg(E value) : Arg(static_cast<std::underlying_type_t<E>>(value)) {}

        /// The value written with the given format text (empty: the default form).
        std::string Write(std::string_view format) const;

    private:
        Kind kind;
        std::string_view text;
        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue = 0;
        double realValue = 0.0;
    };

    /// Fills the placeholders of format with args; the raw format text when it does not parse.
    static std::string Format(std::string_view format, std::span<const Arg> args);
    static std::string Format(std::string_view format, std::initializer_list<Arg> args) {
        return Format(format, std::span<const Arg>(args.begin(), args.size()));
    }
    /// As Format, but none when the format text does not parse.
    static std::optional<std::string> TryFormat(std::string_view format, std::span<const Arg> args);

    /// value with group separators and the given number of decimals ("1,234.5"); rounding of the decimal
    /// representation is to the nearest, ties to even.
    static std::string GroupedNumber(double value, int decimals);
};

}  // namespace brindlemark
