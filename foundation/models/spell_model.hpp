/*
 * Describes a spell at one level as plain balance values: its targeting, impact, timing and
 * charges. What the player owns of a spell, such as the charges left, is kept apart in
 * `SpellPersistentModel`.
 */
#pragma once

#include "foundation/models/enums/e_spell_target_type.hpp"
#include "foundation/models/enums/e_spell_type.hpp"
#include "foundation/models/enums/e_spell_when_to_use.hpp"
#include "foundation/models/impact_model.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// Balance record of a spell at one level.
struct SpellModel {
    std::string Kind{};
    // The enum members have explicit defaults, so a record that is only partly filled still holds
    // defined values.
    ESpellType Type = ESpellType::Damage;
    ESpellTargetType TargetType = ESpellTargetType::TowerRooms;
    // Held by value, so copying the spell copies its impact too, and equality includes it.
    ImpactModel Impact{};
    /// Charges when full.
    int MaxCount = 0;
    float UseCooldown = 0.0f;
    float Duration = 0.0f;
    /// Minutes per charge.
    int ReplenishCooldown = 0;
    /// Scrolls for one charge.
    int RechargeCost = 0;
    ESpellWhenToUse WhenToUse = ESpellWhenToUse::RightNow;
    float Value = 0.0f;
    float Damage = 0.0f;
    int PlayerLevel = 0;
    int PlayerLevelRequired = 0;
    std::string SoundKind{};
    bool WaitingFinishBattle = false;

    // The float members compare exactly, so values that differ only by rounding make two records
    // unequal.
    bool operator==(const SpellModel&) const = default;

    // The quoted names are the JSON keys; renaming a member leaves the key as it is unless the
    // text changes too.
    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("Kind", &SpellModel::Kind), Field("Type", &SpellModel::Type),
            Field("TargetType", &SpellModel::TargetType), Field("Impact", &SpellModel::Impact),
            Field("MaxCount", &SpellModel::MaxCount), Field("UseCooldown", &SpellModel::UseCooldown),
            Field("Duration", &SpellModel::Duration), Field("ReplenishCooldown", &SpellModel::ReplenishCooldown),
            Field("RechargeCost", &SpellModel::RechargeCost), Field("WhenToUse", &SpellModel::WhenToUse),
            Field("Value", &SpellModel::Value), Field("Damage", &SpellModel::Damage),
            Field("PlayerLevel", &SpellModel::PlayerLevel),
            Field("PlayerLevelRequired", &SpellModel::PlayerLevelRequired), Field("SoundKind", &SpellModel::SoundKind),
            Field("WaitingFinishBattle", &SpellModel::WaitingFinishBattle));
    }
};

}  // namespace brindlemark
