#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// A value with its maximum (character and tower health).
template <typename T>
struct InteractiveProperty {
    T Value{};
    T MaxValue{};

    InteractiveProperty() = default;
    /// Both the value and the maximum.
    explicit InteractiveProperty(T value) : Value(value), MaxValue(value) {}
    InteractiveProperty(T value, T maxValue) : Value(value), MaxValue(maxValue) {}

    bool operator==(const InteractiveProperty&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Value", &InteractiveProperty::Value),
                               Field("MaxValue", &InteractiveProperty::MaxValue));
    }
};

}  // namespace brindlemark
