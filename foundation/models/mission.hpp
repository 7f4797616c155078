/*
 * Describes one mission with its waves and rewards, and maps the whole tree to JSON through nested
 * records.
 */
#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/reward.hpp"
#include "foundation/models/wave.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// One mission of the missions map.
struct Mission {
    int Id = 0;
    // A JSON array replaces the whole list and null empties it; a missing key keeps the current
    // waves.
    std::vector<Wave> Waves{};
    int Level = 0;
    /// Mission type, the key of its `Restrict`.
    std::string Type{};
    int Power = 0;
    std::vector<Reward> Rewards{};

    bool operator==(const Mission&) const = default;

    // Keys are written in this order, whatever the order of the members above.
    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Id", &Mission::Id), Field("Waves", &Mission::Waves),
                               Field("Level", &Mission::Level), Field("Type", &Mission::Type),
                               Field("Power", &Mission::Power), Field("Rewards", &Mission::Rewards));
    }
};

}  // namespace brindlemark
