/*
 * Turns JSON text into a value tree through nlohmann's event (SAX) interface, so that refusals
 * come back as data. The parse template checks the byte limit, then lets sax_parse drive
 * DomBuilder, whose handlers add each value to the innermost open array or object. A handler that
 * returns false ends the read; the builder keeps the reason, and parse turns it into a JsonFault
 * by locating the byte in the text. The two public parse methods differ just in the Json type they
 * pick, which decides whether keys keep their text order or are sorted.
 */
#include "engine/core/json_parser.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brindle {
namespace {

// Position of the byte at `offset` (clamped to the text).
JsonFault faultAt(std::string_view text, std::size_t offset, std::string detail) {
    // Line and column are counted by a scan from the start of the text, made only once a fault is
    // known, so a good text pays nothing for them.
    JsonFault fault;
    fault.Offset = std::min(offset, text.size());
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < fault.Offset; ++i) {
        if (text[i] == '\n') {
            ++fault.Line;
            lineStart = i + 1;
        }
    }
    // Columns count bytes from the last line break: in "{", a line break, two spaces and "x", the
    // x has offset 4 and its line starts at 2, which gives column 3.
    fault.Column = fault.Offset - lineStart + 1;
    fault.Detail = std::move(detail);
    return fault;
}

// Offset of the bracket that opens nesting level `depth` + 1; the parser has read the text up to there, so strings
// are well formed.
std::size_t offsetPastDepth(std::string_view text, int depth) {
    int level = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped byte, so that an escaped quote does not end the string
                // and brackets after it are not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With depth 2 the text "[[[" gives offset 2, where the level first reaches 3.
            if (++level > depth) return i;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return text.size();
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line L, column C: " lead; the
// place is given apart.
std::string syntaxDetail(const std::string& what) {
    const auto column = what.find("column ");
    // Without "column " the search starts at the front, and without ": " the whole message is
    // kept, so a message of another shape still gives some detail.
    const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Builds the value without recursion (the nesting is limited anyway) and appends the keys of an ordered object
// without the linear search that its own insertion does; a hash of the keys, made once an object grows past a
// few keys, finds repeated keys.
template <typename Json>
class DomBuilder {
public:
    using Integer = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;
    using Object = typename Json::object_t;
    using Array = typename Json::array_t;
    static constexpr bool ORDERED = std::is_same_v<Json, nlohmann::ordered_json>;
    // Up to this many keys are compared one by one; the hash is made when the 17th distinct key is
    // added.
    static constexpr std::size_t SMALL_OBJECT = 16;

    DomBuilder(Json& root, int maxDepth) : root(root), maxDepth(maxDepth) {}

    // place does not return null, so the value handlers let the parser go on; only open and
    // parse_error stop it.
    bool null() { return place(nullptr) != nullptr; }
    bool boolean(bool value) { return place(value) != nullptr; }
    bool number_integer(Integer value) { return place(value) != nullptr; }
    bool number_unsigned(Unsigned value) { return place(value) != nullptr; }
    bool number_float(Float value, const String&) { return place(value) != nullptr; }
    bool string(String& value) { return place(std::move(value)) != nullptr; }
    bool binary(Binary& value) { return place(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) { return open(nlohmann::json::value_t::object); }
    bool start_array(std::size_t) { return open(nlohmann::json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // Finds or makes the slot for the coming value and leaves it in element for place to fill. A
    // repeated key gets its old slot back, so {"a":1,"b":2,"a":3} ends with a = 3, still ahead of
    // b in the ordered form.
    bool key(String& name) {
        Object& object = *stack.back()->template get_ptr<Object*>();
        if constexpr (ORDERED) {
            auto& entries = static_cast<typename Object::Container&>(object);
            auto& index = indexes.back();
            std::optional<std::size_t> found;
            if (index) {
                if (auto it = index->find(name); it != index->end()) found = it->second;
            } else {
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (entries[i].first == name) {
                        found = i;
                        break;
                    }
                }
            }
            if (found) {
                element = &entries[*found].second;
                return true;
            }
            entries.emplace_back(std::move(name), nullptr);
            if (index) {
                // The index holds positions and not pointers, because the entries move in memory
                // when their vector grows.
                index->emplace(entries.back().first, entries.size() - 1);
            } else if (entries.size() > SMALL_OBJECT) {
                index = std::make_unique<std::unordered_map<String, std::size_t>>();
                for (std::size_t i = 0; i < entries.size(); ++i) index->emplace(entries[i].first, i);
            }
            element = &entries.back().second;
        } else {
            element = &object[std::move(name)];
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& error) {
        errorPosition = position;
        // For an overflow the position is taken as the end of the token and moved back to its
        // first character: "1e999" ending at position 7 gives 7 - 5 + 1 = 3.
        if (error.id == 406) {
            // Only numbers overflow; the token is the number as written.
            errorPosition = position >= token.size() ? position - token.size() + 1 : 1;
            errorDetail = "number out of range: " + token;
        } else {
            errorDetail = syntaxDetail(error.what());
        }
        return false;
    }

    bool TooDeep() const { return tooDeep; }
    std::size_t ErrorPosition() const { return errorPosition; }
    const std::string& ErrorDetail() const { return errorDetail; }

private:
    template <typename V>
    Json* place(V&& value) {
        // An empty stack means that this is the top value; anything later belongs to the array or
        // object on top of the stack.
        if (stack.empty()) {
            root = Json(std::forward<V>(value));
            return &root;
        }
        Json& parent = *stack.back();
        if (parent.is_array()) {
            Array& array = *parent.template get_ptr<Array*>();
            array.emplace_back(std::forward<V>(value));
            return &array.back();
        }
        *element = Json(std::forward<V>(value));
        return element;
    }

    bool open(nlohmann::json::value_t type) {
        // The stack has one entry per open level, so with a limit of 2 the third bracket is
        // refused before a value is made for it.
        if (static_cast<int>(stack.size()) >= maxDepth) {
            tooDeep = true;
            return false;
        }
        // Children are added only to the innermost open value, so the pointers on the stack stay valid.
        stack.push_back(place(Json(type)));
        // Arrays get an empty entry too, which keeps indexes.back() matched to stack.back().
        if constexpr (ORDERED) indexes.emplace_back();
        return true;
    }

    bool close() {
        stack.pop_back();
        if constexpr (ORDERED) indexes.pop_back();
        return true;
    }

    Json& root;
    const int maxDepth;
    std::vector<Json*> stack;
    std::vector<std::unique_ptr<std::unordered_map<String, std::size_t>>> indexes;
    // Slot for the value of the last key read. It is filled before the same object can take
    // another key, so growth of the entries does not leave it dangling in between.
    Json* element = nullptr;
    bool tooDeep = false;
    std::size_t errorPosition = 0;
    std::string errorDetail;
};

template <typename Json>
std::optional<Json> parse(std::string_view text, JsonFault& fault, const JsonLimits& limits) {
    if (limits.MaxBytes > 0 && text.size() > limits.MaxBytes) {
        fault = faultAt(text, 0, "larger than the limit of " + JsonParser::SizeText(limits.MaxBytes));
        return std::nullopt;
    }
    Json root;
    DomBuilder<Json> builder(root, limits.MaxDepth);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return root;
    // A stop in open records no position, so the bracket that went too deep is found by a second
    // scan.
    if (builder.TooDeep()) {
        fault = faultAt(text, offsetPastDepth(text, limits.MaxDepth),
                        "nested deeper than " + std::to_string(limits.MaxDepth) + " levels");
    } else {
        // The parser counts positions from 1 and points at the character that ended the read.
        const std::size_t position = builder.ErrorPosition();
        fault = faultAt(text, position == 0 ? 0 : position - 1, builder.ErrorDetail());
    }
    return std::nullopt;
}

}  // namespace

std::string JsonFault::Where() const { return "line " + std::to_string(Line) + ", column " + std::to_string(Column); }

std::optional<nlohmann::ordered_json> JsonParser::ParseOrdered(std::string_view text, JsonFault& fault,
                                                               const JsonLimits& limits) {
    return parse<nlohmann::ordered_json>(text, fault, limits);
}

std::optional<nlohmann::json> JsonParser::Parse(std::string_view text, JsonFault& fault, const JsonLimits& limits) {
    return parse<nlohmann::json>(text, fault, limits);
}

// Compares as double, before any conversion: 1e39 is finite but above the float maximum of about
// 3.4e38, so it fails, as do NaN and the infinities.
bool JsonParser::FitsFloat(double value) {
    return std::isfinite(value) && std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Uses the largest unit that divides the size exactly, so that no message shows a rounded limit:
// 2048 gives "2 KiB", 1536 gives "1536 bytes".
std::string JsonParser::SizeText(std::size_t bytes) {
    constexpr std::size_t MIB = 1024 * 1024;
    if (bytes >= MIB && bytes % MIB == 0) return std::to_string(bytes / MIB) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace brindle
