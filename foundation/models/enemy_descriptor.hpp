/*
 * Names an enemy by race, type, kind and level, as a plain value that can be compared and written
 * as JSON.
 */
#pragma once

#include "foundation/models/enums/e_enemy_race.hpp"
#include "foundation/models/enums/e_enemy_type.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// The request of an enemy balance lookup.
struct EnemyDescriptor {
    EEnemyRace Race = EEnemyRace::Human;
    EEnemyType Type = EEnemyType::Melee;
    std::string Kind{};
    // BalanceCoefficient rows are indexed by level - 1, so level 1 reads entry 0 and the default 0
    // matches no entry.
    int Level = 0;

    EnemyDescriptor() = default;
    // The kind is taken by value and moved, which spares a second string copy.
    EnemyDescriptor(EEnemyRace race, EEnemyType type, std::string kind, int level)
        : Race(race), Type(type), Kind(std::move(kind)), Level(level) {}

    bool operator==(const EnemyDescriptor&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Race", &EnemyDescriptor::Race), Field("Type", &EnemyDescriptor::Type),
                               Field("Kind", &EnemyDescriptor::Kind), Field("Level", &EnemyDescriptor::Level));
    }
};

}  // namespace brindlemark
