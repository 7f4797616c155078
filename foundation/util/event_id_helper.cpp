/*
 * Tags are built by joining with the divider and taken apart by split, which both DewrapId
 * overloads share. split works on views into the caller's tag, so text is copied only when an id
 * is returned.
 */
#include "foundation/util/event_id_helper.hpp"

namespace brindlemark {
namespace {

struct Pieces {
    std::string_view first;
    std::optional<std::string_view> second;
};

Pieces split(std::string_view tag) {
    const std::size_t bar = tag.find(EventIdHelper::DIVIDER);
    if (bar == std::string_view::npos) return {tag, std::nullopt};
    std::string_view rest = tag.substr(bar + 1);
    // When no further bar follows, find gives npos and substr keeps the whole rest. "a|" therefore
    // yields an empty but present second piece.
    return {tag.substr(0, bar), rest.substr(0, rest.find(EventIdHelper::DIVIDER))};
}

}  // namespace

std::string EventIdHelper::WrapId(std::string_view prefix, std::string_view id) {
    std::string tag;
    tag.reserve(prefix.size() + 1 + id.size());
    tag.append(prefix).append(1, DIVIDER).append(id);
    return tag;
}

std::string EventIdHelper::WrapId(std::string_view prefix, int id) { return WrapId(prefix, std::to_string(id)); }

std::optional<std::string> EventIdHelper::DewrapId(std::string_view prefix, std::string_view tag) {
    const Pieces pieces = split(tag);
    if (!pieces.second || pieces.first != prefix) return std::nullopt;
    return std::string(*pieces.second);
}

std::optional<std::string> EventIdHelper::DewrapId(std::string_view tag) {
    const Pieces pieces = split(tag);
    if (!pieces.second) return std::nullopt;
    return std::string(*pieces.second);
}

}  // namespace brindlemark
