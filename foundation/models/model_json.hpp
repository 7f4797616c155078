#pragma once

#include "foundation/models/enum_info.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/util/clone_ptr.hpp"
#include "foundation/util/ordered_map.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace brindlemark {

/// The JSON value type of every record: objects keep their key order.
using Json = nlohmann::ordered_json;

class SkillModel;

/// Where in a JSON text a value stands, as a chain from the value up to the root. Built on the stack while
/// reading; turned into text ("Weapon.Impact.Duration", "Skills[1].MaxHealth") only for an error.
struct JsonPath {
    const JsonPath* Parent = nullptr;
    std::string_view Key;
    long Index = -1;

    std::string ToString() const;
};

/// A JSON value that does not fit the record member it is read into. `Path` names the member ("" = the root).
class ModelJsonError : public std::runtime_error {
public:
    ModelJsonError(std::string path, std::string reason);
    const std::string& Path() const { return path; }
    const std::string& Reason() const { return reason; }

private:
    std::string path;
    std::string reason;
};

/// Records with a field table: `static constexpr auto JsonFields()` returns a tuple of fields (json_field.hpp).
template <typename T>
concept JsonRecord = requires {
    T::JsonFields();
};

// Reading. A member missing from an object keeps its value (the record's default); a value of the wrong shape
// throws ModelJsonError naming the member. Enumerations accept their number or their member name. An explicit null
// clears a list or map, leaves an optional empty, leaves a record's members and an absent text as they are.
// The template forms are declared before any is defined so that nested containers find each other.
[[noreturn]] void ThrowJsonError(const JsonPath* path, std::string reason);

void ReadJson(const Json& json, bool& out, const JsonPath* path = nullptr);
void ReadJson(const Json& json, int& out, const JsonPath* path = nullptr);
void ReadJson(const Json& json, float& out, const JsonPath* path = nullptr);
void ReadJson(const Json& json, std::string& out, const JsonPath* path = nullptr);
void ReadJson(const Json& json, std::vector<bool>& out, const JsonPath* path = nullptr);
/// A skill entry: the concrete class named by its "$type" tag.
void ReadJson(const Json& json, ClonePtr<SkillModel>& out, const JsonPath* path = nullptr);
template <NamedEnum E>
void ReadJson(const Json& json, E& out, const JsonPath* path = nullptr);
template <typename T>
void ReadJson(const Json& json, std::vector<T>& out, const JsonPath* path = nullptr);
template <typename K, typename V>
void ReadJson(const Json& json, OrderedMap<K, V>& out, const JsonPath* path = nullptr);
template <typename T>
void ReadJson(const Json& json, std::optional<T>& out, const JsonPath* path = nullptr);
template <JsonRecord T>
void ReadJson(const Json& json, T& out, const JsonPath* path = nullptr);

// Writing: enumerations as numbers, map keys as text (enumeration keys by member name), absent optionals as null,
// records as objects in field-table order.
Json WriteJson(bool value);
Json WriteJson(int value);
Json WriteJson(float value);
Json WriteJson(const std::string& value);
Json WriteJson(const ClonePtr<SkillModel>& value);
template <NamedEnum E>
Json WriteJson(E value);
template <typename T>
Json WriteJson(const std::vector<T>& value);
template <typename K, typename V>
Json WriteJson(const OrderedMap<K, V>& value);
template <typename T>
Json WriteJson(const std::optional<T>& value);
template <JsonRecord T>
Json WriteJson(const T& value);

/// Reads a whole record (or list, map) from a JSON value; throws ModelJsonError.
template <typename T>
T FromJson(const Json& json) {
    T value{};
    ReadJson(json, value, nullptr);
    return value;
}

/// Parses JSON text and reads it; a text that ParseJsonText refuses throws ModelJsonError.
template <typename T>
T FromJsonText(std::string_view text);

/// Compact JSON text (no white space) of a record.
template <typename T>
std::string ToJsonText(const T& value) {
    return WriteJson(value).dump();
}

/// The largest JSON text read from outside: one backend answer, one title-data table.
inline constexpr std::size_t MAX_JSON_TEXT_BYTES = 16 * 1024 * 1024;

/// Parses JSON text from outside; a text that is not JSON, holds a number out of range, nests too deep or is
/// larger than MAX_JSON_TEXT_BYTES throws ModelJsonError with the fault and its line and column.
Json ParseJsonText(std::string_view text);

namespace model_json_detail {

template <typename F, typename T>
void readField(const Json& json, T& out, const F& field, const JsonPath* parent) {
    auto it = json.find(field.Name);
    if (it == json.end()) return;
    const JsonPath path{parent, field.Name};
    if constexpr (requires { field.Pointer; }) {
        ReadJson(*it, out.*field.Pointer, &path);
    } else {
        typename F::Member value{};
        ReadJson(*it, value, &path);
        (out.*field.Set)(std::move(value));
    }
}

template <typename F, typename T>
void writeField(Json& json, const T& value, const F& field) {
    if constexpr (requires { field.Pointer; }) {
        json[std::string(field.Name)] = WriteJson(value.*field.Pointer);
    } else {
        json[std::string(field.Name)] = WriteJson((value.*field.Get)());
    }
}

template <typename K>
K readKey(const std::string& text, const JsonPath* path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<K, int>) {
        const Json number = Json::parse(text, nullptr, false);
        if (!number.is_number_integer()) ThrowJsonError(path, "key '" + text + "' is not a whole number");
        int key = 0;
        ReadJson(number, key, path);
        return key;
    } else {
        static_assert(NamedEnum<K>, "map keys are text, int or enumerations");
        if (auto byName = EnumFromName<K>(text)) return *byName;
        const Json number = Json::parse(text, nullptr, false);
        if (number.is_number_integer()) {
            K key{};
            ReadJson(number, key, path);
            return key;
        }
        ThrowJsonError(path, "key '" + text + "' is not a member of the enumeration");
    }
}

template <typename K>
std::string writeKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_same_v<K, int>) {
        return std::to_string(key);
    } else {
        return EnumText(key);
    }
}

}  // namespace model_json_detail

template <NamedEnum E>
void ReadJson(const Json& json, E& out, const JsonPath* path) {
    if (json.is_number_integer()) {
        const long long number = json.get<long long>();
        if (auto value = EnumFromNumber<E>(number)) {
            out = *value;
            return;
        }
        ThrowJsonError(path, "unknown value " + std::to_string(number));
    }
    if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        if (auto value = EnumFromName<E>(name)) {
            out = *value;
            return;
        }
        ThrowJsonError(path, "unknown member name '" + name + "'");
    }
    ThrowJsonError(path, "expected an enumeration number or name");
}

template <typename T>
void ReadJson(const Json& json, std::vector<T>& out, const JsonPath* path) {
    if (json.is_null()) {
        out.clear();
        return;
    }
    if (!json.is_array()) ThrowJsonError(path, "expected an array");
    std::vector<T> items(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const JsonPath itemPath{path, {}, static_cast<long>(i)};
        ReadJson(json[i], items[i], &itemPath);
    }
    out = std::move(items);
}

template <typename K, typename V>
void ReadJson(const Json& json, OrderedMap<K, V>& out, const JsonPath* path) {
    if (json.is_null()) {
        out.clear();
        return;
    }
    if (!json.is_object()) ThrowJsonError(path, "expected an object");
    // The keys are unique as text, but two texts may name one key ("1" and "01"): the later value wins, as in
    // the map itself, and a sorted index keeps the reading linear in the number of keys (a map's lookups are not).
    std::vector<std::pair<K, V>> items;
    std::map<K, std::size_t> places;
    items.reserve(json.size());
    for (auto it = json.begin(); it != json.end(); ++it) {
        const JsonPath itemPath{path, it.key()};
        K key = model_json_detail::readKey<K>(it.key(), &itemPath);
        auto [place, added] = places.emplace(key, items.size());
        if (added) items.emplace_back(std::move(key), V{});
        ReadJson(it.value(), items[place->second].second, &itemPath);
    }
    out = OrderedMap<K, V>::FromUnique(std::move(items));
}

template <typename T>
void ReadJson(const Json& json, std::optional<T>& out, const JsonPath* path) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    if (!out) out.emplace();
    ReadJson(json, *out, path);
}

template <JsonRecord T>
void ReadJson(const Json& json, T& out, const JsonPath* path) {
    if (json.is_null()) return;
    if (!json.is_object()) ThrowJsonError(path, "expected an object");
    constexpr auto fields = T::JsonFields();
    std::apply(
        [&](const auto&... field) {
            ((field.ReadLast ? void() : model_json_detail::readField(json, out, field, path)), ...);
        },
        fields);
    std::apply(
        [&](const auto&... field) {
            ((field.ReadLast ? model_json_detail::readField(json, out, field, path) : void()), ...);
        },
        fields);
}

template <NamedEnum E>
Json WriteJson(E value) {
    return static_cast<long long>(value);
}

template <typename T>
Json WriteJson(const std::vector<T>& value) {
    Json json = Json::array();
    for (const auto& item : value) json.push_back(WriteJson(item));
    return json;
}

template <typename K, typename V>
Json WriteJson(const OrderedMap<K, V>& value) {
    Json json = Json::object();
    for (const auto& [key, item] : value) json[model_json_detail::writeKey(key)] = WriteJson(item);
    return json;
}

template <typename T>
Json WriteJson(const std::optional<T>& value) {
    if (!value) return nullptr;
    return WriteJson(*value);
}

template <JsonRecord T>
Json WriteJson(const T& value) {
    Json json = Json::object();
    std::apply([&](const auto&... field) { (model_json_detail::writeField(json, value, field), ...); },
               T::JsonFields());
    return json;
}

template <typename T>
T FromJsonText(std::string_view text) {
    return FromJson<T>(ParseJsonText(text));
}

}  // namespace brindlemark
