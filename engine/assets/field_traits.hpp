#pragma once

#include "engine/core/color.hpp"
#include "engine/core/json_parser.hpp"
#include "engine/core/vector2.hpp"
#include "engine/core/vector3.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace brindle {

/// The JSON form that templates use.
using TemplateJson = nlohmann::ordered_json;

/// How one value kind is read from and written to template JSON. Specialise it for a plain struct to make it a
/// field kind of its own. Read returns false and fills error (a short detail, "expected a number") on a bad value.
template <typename V, typename Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static bool Read(const TemplateJson& j, bool& out, std::string& error) {
        if (!j.is_boolean()) return error = "expected true or false", false;
        out = j.get<bool>();
        return true;
    }
    static TemplateJson Write(bool v) { return v; }
};

template <>
struct FieldTraits<int> {
    static bool Read(const TemplateJson& j, int& out, std::string& error) {
        if (!j.is_number()) return error = "expected a whole number", false;
        const double d = j.get<double>();
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            return error = "expected a whole number", false;
        }
        out = static_cast<int>(d);
        return true;
    }
    static TemplateJson Write(int v) { return v; }
};

template <>
struct FieldTraits<float> {
    static bool Read(const TemplateJson& j, float& out, std::string& error) {
        if (!j.is_number()) return error = "expected a number", false;
        if (!JsonParser::FitsFloat(j.get<double>())) return error = "number too large: " + j.dump(), false;
        out = j.get<float>();
        return true;
    }
    static TemplateJson Write(float v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static bool Read(const TemplateJson& j, std::string& out, std::string& error) {
        if (!j.is_string()) return error = "expected a string", false;
        out = j.get<std::string>();
        return true;
    }
    static TemplateJson Write(const std::string& v) { return v; }
};

namespace field_detail {
/// Reads n numbers from an array of n (or, with minimum < n, at least minimum) numbers.
inline bool readNumbers(const TemplateJson& j, float* out, size_t minimum, size_t n, std::string& error) {
    const std::string expected =
        minimum == n ? "expected an array of " + std::to_string(n) + " numbers"
                     : "expected an array of " + std::to_string(minimum) + " to " + std::to_string(n) + " numbers";
    if (!j.is_array() || j.size() < minimum || j.size() > n) return error = expected, false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return error = expected, false;
        if (!JsonParser::FitsFloat(j[i].get<double>())) return error = "number too large: " + j[i].dump(), false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace field_detail

/// [x, y]
template <>
struct FieldTraits<Vector2> {
    static bool Read(const TemplateJson& j, Vector2& out, std::string& error) {
        float v[2];
        if (!field_detail::readNumbers(j, v, 2, 2, error)) return false;
        out = {v[0], v[1]};
        return true;
    }
    static TemplateJson Write(Vector2 v) { return TemplateJson::array({v.x, v.y}); }
};

/// [x, y, z] or [x, y] (z = 0)
template <>
struct FieldTraits<Vector3> {
    static bool Read(const TemplateJson& j, Vector3& out, std::string& error) {
        float v[3] = {0, 0, 0};
        if (!field_detail::readNumbers(j, v, 2, 3, error)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static TemplateJson Write(Vector3 v) { return TemplateJson::array({v.x, v.y, v.z}); }
};

/// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels in 0-1.
template <>
struct FieldTraits<Color> {
    static bool Read(const TemplateJson& j, Color& out, std::string& error) {
        if (j.is_string()) {
            auto c = Color::FromHex(j.get<std::string>());
            if (!c) return error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", false;
            out = *c;
            return true;
        }
        float v[4] = {1, 1, 1, 1};
        if (!field_detail::readNumbers(j, v, 3, 4, error)) {
            error = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
            return false;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static TemplateJson Write(Color c) { return c.ToHex(); }
};

/// Enumerations as their numbers (a field registered with names also takes the names).
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const TemplateJson& j, E& out, std::string& error) {
        int v = 0;
        if (!FieldTraits<int>::Read(j, v, error)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static TemplateJson Write(E v) { return static_cast<int>(v); }
};

/// Lists: a JSON array of the element kind. A fault names the element ("2: expected a number").
template <typename V>
struct FieldTraits<std::vector<V>> {
    static bool Read(const TemplateJson& j, std::vector<V>& out, std::string& error) {
        if (!j.is_array()) return error = "expected an array", false;
        std::vector<V> values;
        values.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            V v{};
            if (!FieldTraits<V>::Read(j[i], v, error)) {
                error = std::to_string(i) + ": " + error;
                return false;
            }
            values.push_back(std::move(v));
        }
        out = std::move(values);
        return true;
    }
    static TemplateJson Write(const std::vector<V>& values) {
        TemplateJson a = TemplateJson::array();
        for (const V& v : values) a.push_back(FieldTraits<V>::Write(v));
        return a;
    }
};

}  // namespace brindle
