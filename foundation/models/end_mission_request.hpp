/*
 * Plain values describing how a battle ended, comparable member by member.
 */
#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// Body of the battle-finish request.
struct EndMissionRequest {
    int MissionId = 0;
    bool Won = false;
    int DeadUnitsPower = 0;

    bool operator==(const EndMissionRequest&) const = default;

    // Each string is a key in the request body; a new member needs its own entry here to be sent.
    static constexpr auto JsonFields() {
        return std::make_tuple(Field("MissionId", &EndMissionRequest::MissionId), Field("Won", &EndMissionRequest::Won),
                               Field("DeadUnitsPower", &EndMissionRequest::DeadUnitsPower));
    }
};

}  // namespace brindlemark
