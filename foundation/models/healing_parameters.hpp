#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// How wounded defenders heal; sent by the backend with the player data.
struct HealingParameters {
    /// Health a wounded defender regains per minute.
    int Regeneration = 0;
    /// Minutes of regeneration that one scroll buys.
    int ScrollHeal = 0;
    /// Share of the missing health that a defender regains after a battle.
    float WoundedAutoHeal = 0.0f;
    /// Share of missing health below which a defender leaves the wounded state at once after a battle.
    float InstantHeal = 0.0f;

    bool operator==(const HealingParameters&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Regeneration", &HealingParameters::Regeneration),
                               Field("ScrollHeal", &HealingParameters::ScrollHeal),
                               Field("WoundedAutoHeal", &HealingParameters::WoundedAutoHeal),
                               Field("InstantHeal", &HealingParameters::InstantHeal));
    }
};

}  // namespace brindlemark
