#pragma once

#include "engine/assets/field_traits.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brindle {

/// The member table of a plain struct used as a field value: each member with its key, read and written through
/// its own FieldTraits. Used by StructFieldTraits.
template <typename S>
class StructFields {
public:
    /// Adds a member; the struct's own initialiser is its default.
    template <typename V>
    StructFields& Field(std::string key, V S::*member) {
        entries.push_back(Entry{std::move(key),
                                [member](const TemplateJson& j, S& s, std::string& error) {
                                    return FieldTraits<V>::Read(j, s.*member, error);
                                },
                                [member](const S& s) { return FieldTraits<V>::Write(s.*member); }});
        return *this;
    }

    struct Entry {
        std::string key;
        std::function<bool(const TemplateJson&, S&, std::string&)> read;
        std::function<TemplateJson(const S&)> write;
    };
    std::vector<Entry> entries;
};

/// Makes a plain struct a field kind: a JSON object whose keys are the struct's members; missing keys keep the
/// defaults, unknown keys are errors. Use it by specialising FieldTraits:
///
///     template <> struct FieldTraits<Offset> : StructFieldTraits<Offset> {
///         static void Describe(StructFields<Offset>& f) { f.Field("x", &Offset::x).Field("y", &Offset::y); }
///     };
template <typename S>
struct StructFieldTraits {
    static const StructFields<S>& Table() {
        // Built on first use (not at static initialisation); the table never changes afterwards.
        static const StructFields<S> table = [] {
            StructFields<S> t;
            FieldTraits<S>::Describe(t);
            return t;
        }();
        return table;
    }
    static bool Read(const TemplateJson& j, S& out, std::string& error) {
        if (!j.is_object()) return error = "expected an object", false;
        S value = out;
        for (const auto& [key, item] : j.items()) {
            const typename StructFields<S>::Entry* entry = nullptr;
            for (const auto& e : Table().entries) {
                if (e.key == key) entry = &e;
            }
            if (!entry) return error = key + ": unknown field", false;
            if (!entry->read(item, value, error)) return error = key + ": " + error, false;
        }
        out = std::move(value);
        return true;
    }
    static TemplateJson Write(const S& s) {
        TemplateJson j = TemplateJson::object();
        for (const auto& e : Table().entries) j[e.key] = e.write(s);
        return j;
    }
};

}  // namespace brindle
