/*
 * Holds the game-wide balance factors as a plain record, with a field table that drives both
 * reading and writing of its JSON. A key missing from the JSON leaves its member unchanged, so a
 * freshly made record keeps 0 there.
 */
#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>
#include <vector>

namespace brindlemark {

/// Multipliers applied by every balance lookup.
struct GlobalBalanceCoefficients {
    // The defaults are 0, not the neutral factor 1, so a record that was never filled turns any
    // product to 0.
    float EnemySpeedMultipler = 0.0f;
    float EnemyDamageMultipler = 0.0f;
    float EnemyTowerDamageMultipler = 0.0f;
    float EnemyCooldownMultipler = 0.0f;
    float EnemyHealthMultipler = 0.0f;
    float WeaponDamageMultipler = 0.0f;
    float WeaponCooldownMultipler = 0.0f;
    float DefenderHealthMultipler = 0.0f;
    float SpellDamageMultipler = 0.0f;
    /// Enemy health percent by castle level (index = castle level).
    std::vector<int> EnemyHealthPercents{};

    // Compares the floats exactly, without a tolerance, and the percent list element by element.
    bool operator==(const GlobalBalanceCoefficients&) const = default;

    // The quoted keys are the JSON names and are independent of the C++ member names. A member
    // left out of this table would still count in the comparison but would be neither read nor
    // written.
    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("EnemySpeedMultipler", &GlobalBalanceCoefficients::EnemySpeedMultipler),
            Field("EnemyDamageMultipler", &GlobalBalanceCoefficients::EnemyDamageMultipler),
            Field("EnemyTowerDamageMultipler", &GlobalBalanceCoefficients::EnemyTowerDamageMultipler),
            Field("EnemyCooldownMultipler", &GlobalBalanceCoefficients::EnemyCooldownMultipler),
            Field("EnemyHealthMultipler", &GlobalBalanceCoefficients::EnemyHealthMultipler),
            Field("WeaponDamageMultipler", &GlobalBalanceCoefficients::WeaponDamageMultipler),
            Field("WeaponCooldownMultipler", &GlobalBalanceCoefficients::WeaponCooldownMultipler),
            Field("DefenderHealthMultipler", &GlobalBalanceCoefficients::DefenderHealthMultipler),
            Field("SpellDamageMultipler", &GlobalBalanceCoefficients::SpellDamageMultipler),
            Field("EnemyHealthPercents", &GlobalBalanceCoefficients::EnemyHealthPercents));
    }
};

}  // namespace brindlemark
