/*
 * Groups the missions with the list of restrictions and maps both to JSON.
 */
#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/mission.hpp"
#include "foundation/models/restrict.hpp"

#include <tuple>
#include <vector>

namespace brindlemark {

/// The missions on offer and their limits.
struct MissionsData {
    std::vector<Mission> Missions{};
    // A mission finds its entry by the text in its Type; reading does not check that such an entry
    // exists.
    std::vector<Restrict> MissionRestricts{};

    bool operator==(const MissionsData&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Missions", &MissionsData::Missions),
                               Field("MissionRestricts", &MissionsData::MissionRestricts));
    }
};

}  // namespace brindlemark
