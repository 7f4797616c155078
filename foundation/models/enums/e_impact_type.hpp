/*
 * Numbers the status effects and lists their names for the lookups in enum_info.hpp, which search
 * the table entry by entry: EnumFromNumber(7) gives Coolness, EnumFromNumber(10) gives none.
 */
#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Kinds of status effect. The numbers are fixed: they appear in saved and received JSON.
enum class EImpactType {
    None = 0,
    AttackBoost = 1,
    Heal = 2,
    ElementalDamage = 3,
    Stun = 4,
    HealHeroes = 5,
    HealCastle = 6,
    Coolness = 7,
    IceTrap = 8,
    Root = 9
};

template <>
struct EnumInfo<EImpactType> {
    // A member missing from this table has an empty EnumName and cannot be found by name or
    // number, so extend the enum, the table and the count of 10 together.
    static constexpr std::array<EnumEntry<EImpactType>, 10> Entries{{
        {"None", EImpactType::None},
        {"AttackBoost", EImpactType::AttackBoost},
        {"Heal", EImpactType::Heal},
        {"ElementalDamage", EImpactType::ElementalDamage},
        {"Stun", EImpactType::Stun},
        {"HealHeroes", EImpactType::HealHeroes},
        {"HealCastle", EImpactType::HealCastle},
        {"Coolness", EImpactType::Coolness},
        {"IceTrap", EImpactType::IceTrap},
        {"Root", EImpactType::Root},
    }};
};

}  // namespace brindlemark
