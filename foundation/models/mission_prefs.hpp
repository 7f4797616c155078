/*
 * Stores a map position with its icon and number as a small JSON record.
 */
#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// A saved icon place on the missions map.
struct MissionPrefs {
    float X = 0.0f;
    float Y = 0.0f;
    std::string Icon{};
    int Id = 0;

    // X and Y must match exactly, so positions that differ only by rounding count as different.
    bool operator==(const MissionPrefs&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("X", &MissionPrefs::X), Field("Y", &MissionPrefs::Y),
                               Field("Icon", &MissionPrefs::Icon), Field("Id", &MissionPrefs::Id));
    }
};

}  // namespace brindlemark
