/*
 * Describes one group of enemies by type, kind, count, power and level; a `Wave` holds a list of
 * them.
 */
#pragma once

#include "foundation/models/enums/e_enemy_type.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// One squad of a wave.
struct Squad {
    EEnemyType Type = EEnemyType::Melee;
    std::string Kind{};
    // A default squad has a count of zero, so it stands for no enemies until filled.
    int Count = 0;
    int Power = 0;
    int Level = 0;

    bool operator==(const Squad&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &Squad::Type), Field("Kind", &Squad::Kind), Field("Count", &Squad::Count),
                               Field("Power", &Squad::Power), Field("Level", &Squad::Level));
    }
};

}  // namespace brindlemark
