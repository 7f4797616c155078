/*
 * Turns resource names into file text or parsed JSON by way of the asset index. ReadText reports
 * failure by returning none, while ReadJson throws ResourceError. ReadJson picks one of the files
 * sharing a name, checks its size, reads it, strips the byte-order mark and hands the text to
 * ParseJson.
 */
#include "engine/assets/text_resources.hpp"

#include "engine/core/json_parser.hpp"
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
    // An empty file gives an empty string, not none: inserting zero characters sets the fail bit
    // on text, not on in.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

void dropByteOrderMark(std::string& text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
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

std::string TextResources::FileName(std::string_view name, std::initializer_list<std::string_view> extensions) const {
    // Contains comes first because Find logs a miss, and this lookup must stay silent.
    if (!index.Contains(name, extensions)) return std::string(name);
    const auto entry = index.Find(name, extensions);
    return std::filesystem::relative(entry->path, index.Root()).generic_string();
}

nlohmann::ordered_json TextResources::ReadJson(std::string_view name, const JsonLimits& limits) const {
    const std::string resource(name);
    const auto entries = index.FindAll(name);
    if (entries.empty()) {
        index.Find(name);  // logs the miss once
        throw ResourceError(resource, "", "resource not found");
    }
    const AssetIndex::Entry* chosen = &entries.front();
    // With entries ".svg" then ".json" the second is chosen; with no ".json" the first entry
    // stays. If several are ".json", the last one wins.
    for (const auto& entry : entries)
        if (entry.extension == ".json") chosen = &entry;
    std::error_code ec;
    const auto size = std::filesystem::file_size(chosen->path, ec);
    // A MaxBytes of 0 turns this check off, and a file of exactly MaxBytes passes. If the size
    // query fails, the check is skipped and the read below decides.
    if (!ec && limits.MaxBytes > 0 && size > limits.MaxBytes) {
        throw ResourceError(resource, "", "larger than the limit of " + JsonParser::SizeText(limits.MaxBytes));
    }
    auto text = readFile(chosen->path);
    if (!text) throw ResourceError(resource, "", "cannot read " + chosen->path.string());
    dropByteOrderMark(*text);
    return ParseJson(*text, resource, limits);
}

nlohmann::ordered_json TextResources::ParseJson(std::string_view text, std::string_view resource,
                                                const JsonLimits& limits) {
    JsonFault fault;
    auto json = JsonParser::ParseOrdered(text, fault, limits);
    if (!json) throw ResourceError(std::string(resource), fault.Where(), fault.Detail);
    return std::move(*json);
}

void TextResources::Fail(std::string_view resource, std::string_view where, std::string_view detail) {
    throw ResourceError(std::string(resource), std::string(where), std::string(detail));
}

}  // namespace brindle
