#pragma once

#include <string_view>

namespace brindlemark {

/// One entry of a record's JSON field table: the key as written in JSON and the member it fills. Reading and
/// writing share the table, so every key is spelled once; writing follows the table's order.
template <typename C, typename M>
struct JsonField {
    using Class = C;
    using Member = M;
    std::string_view Name;
    M C::*Pointer;
    /// Read after every other field of the table (a member that another member's setter overwrites).
    bool ReadLast = false;

    M& Ref(C& object) const { return object.*Pointer; }
    const M& Ref(const C& object) const { return object.*Pointer; }
};

/// A field whose value goes through accessors: `Get` for writing, `Set` for reading.
template <typename C, typename M>
struct JsonProperty {
    using Class = C;
    using Member = M;
    std::string_view Name;
    const M& (C::*Get)() const;
    void (C::*Set)(M);
    bool ReadLast = false;
};

template <typename C, typename M>
constexpr JsonField<C, M> Field(std::string_view name, M C::*pointer) {
    return {name, pointer, false};
}

/// A field read after the others of its table.
template <typename C, typename M>
constexpr JsonField<C, M> FieldReadLast(std::string_view name, M C::*pointer) {
    return {name, pointer, true};
}

template <typename C, typename M>
constexpr JsonProperty<C, M> Property(std::string_view name, const M& (C::*get)() const, void (C::*set)(M)) {
    return {name, get, set, false};
}

}  // namespace brindlemark
