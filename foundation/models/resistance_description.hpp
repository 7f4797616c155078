#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// A character's armour and element factors. Only `Weapon` is read by the battle.
struct ResistanceDescription {
    /// Armour against weapon damage.
    int Weapon = 0;
    float Poison = 0.0f;
    float Fire = 0.0f;
    float Ice = 0.0f;
    int Magic = 0;

    bool operator==(const ResistanceDescription&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Weapon", &ResistanceDescription::Weapon),
                               Field("Poison", &ResistanceDescription::Poison),
                               Field("Fire", &ResistanceDescription::Fire), Field("Ice", &ResistanceDescription::Ice),
                               Field("Magic", &ResistanceDescription::Magic));
    }
};

}  // namespace brindlemark
