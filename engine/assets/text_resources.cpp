#include "engine/assets/text_resources.hpp"

#include "engine/core/log.hpp"

#include <fstream>
#include <sstream>

namespace brindle {
namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

void dropByteOrderMark(std::string& text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
}

// Line and column (both from 1) of the byte at `offset` (0-based).
std::string position(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// nlohmann's message with its "[json.exception...] parse error at line L, column C: " lead removed; we give our
// own position.
std::string parseDetail(const nlohmann::json::parse_error& error) {
    const std::string what = error.what();
    const auto column = what.find("column ");
    const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<std::string> TextResources::ReadText(std::string_view name,
                                                   std::initializer_list<std::string_view> extensions) const {
    const auto entry = index.Find(name, extensions);
    if (!entry) return std::nullopt;
    auto text = readFile(entry->path);
    if (!text) {
        Log::Error("Cannot read resource '" + std::string(name) + "' (" + entry->path.string() + ")");
        return std::nullopt;
    }
    dropByteOrderMark(*text);
    return text;
}

nlohmann::ordered_json TextResources::ReadJson(std::string_view name) const {
    const std::string resource(name);
    const auto entries = index.FindAll(name);
    if (entries.empty()) {
        index.Find(name);  // logs the miss once
        throw ResourceError(resource, "", "resource not found");
    }
    const AssetIndex::Entry* chosen = &entries.front();
    for (const auto& entry : entries)
        if (entry.extension == ".json") chosen = &entry;
    auto text = readFile(chosen->path);
    if (!text) throw ResourceError(resource, "", "cannot read " + chosen->path.string());
    dropByteOrderMark(*text);
    return ParseJson(*text, resource);
}

nlohmann::ordered_json TextResources::ParseJson(std::string_view text, std::string_view resource) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // `byte` counts from 1 and points at the character that ended the read.
        const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
        throw ResourceError(std::string(resource), position(text, offset), parseDetail(error));
    }
}

void TextResources::Fail(std::string_view resource, std::string_view where, std::string_view detail) {
    throw ResourceError(std::string(resource), std::string(where), std::string(detail));
}

}  // namespace brindle
