#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace brindlemark {

/// One member of an enumeration: its name as written in data and its value.
template <typename E>
struct EnumEntry {
    std::string_view Name;
    E Value;
};

/// The member table of an enumeration, specialised next to each enumeration: `Entries` lists every member.
template <typename E>
struct EnumInfo;

/// An enumeration with a member table.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::Entries;
};

/// The member's name; the empty text for a value that is not a member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumInfo<E>::Entries) {
        if (entry.Value == value) return entry.Name;
    }
    return {};
}

/// The member's name, or its number as decimal text for a value that is not a member (for log lines).
template <NamedEnum E>
std::string EnumText(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

/// The member of that exact name (case-sensitive); none for any other text.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumInfo<E>::Entries) {
        if (entry.Name == name) return entry.Value;
    }
    return std::nullopt;
}

/// The member with that number; none when no member has it.
template <NamedEnum E>
constexpr std::optional<E> EnumFromNumber(long long number) {
    for (const auto& entry : EnumInfo<E>::Entries) {
        if (static_cast<long long>(entry.Value) == number) return entry.Value;
    }
    return std::nullopt;
}

}  // namespace brindlemark
