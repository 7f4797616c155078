#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// Battle limit of one mission type.
struct Restrict {
    std::string Type{};
    int MaxCount = 0;
    /// Battles left.
    int Count = 0;
    /// Seconds until refill.
    int TimeLeft = 0;

    bool operator==(const Restrict&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &Restrict::Type), Field("MaxCount", &Restrict::MaxCount),
                               Field("Count", &Restrict::Count), Field("TimeLeft", &Restrict::TimeLeft));
    }
};

}  // namespace brindlemark
