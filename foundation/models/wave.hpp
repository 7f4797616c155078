/*
 * Combines an ordered list of squads with one race and an id.
 */
#pragma once

#include "foundation/models/enums/e_enemy_race.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/squad.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// One wave of a mission.
struct Wave {
    std::vector<Squad> Squads{};
    // Set once for the whole wave; `Squad` has no race of its own.
    EEnemyRace Race = EEnemyRace::Human;
    std::string Id{};

    bool operator==(const Wave&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Squads", &Wave::Squads), Field("Race", &Wave::Race), Field("Id", &Wave::Id));
    }
};

}  // namespace brindlemark
