#pragma once

#include "foundation/models/character_model.hpp"
#include "foundation/models/enums/e_enemy_race.hpp"
#include "foundation/models/enums/e_enemy_target_type.hpp"
#include "foundation/models/enums/e_enemy_type.hpp"
#include "foundation/models/impact_model.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/weapon_model.hpp"

#include <optional>
#include <tuple>
#include <vector>

namespace brindlemark {

/// Balance record of an enemy kind (the table holds level 1; higher levels come from the coefficient rows).
struct EnemyModel : public CharacterModel {
    EEnemyRace Race = EEnemyRace::Human;
    EEnemyType Type = EEnemyType::Melee;
    int Level = 0;
    /// None for an enemy without a weapon.
    std::optional<WeaponModel> Weapon{};
    int Priority = 0;
    /// One per battle sector, nearest first: whether the enemy may attack from it.
    std::vector<bool> AttackSectors{};
    EEnemyTargetType TargetType = EEnemyTargetType::Any;
    /// The effect a support enemy casts.
    ImpactModel Impact{};
    float SpecialSkillChance = 0.0f;
    /// What the enemy is worth in a mission's power.
    int Power = 0;

    bool operator==(const EnemyModel&) const = default;

    static constexpr auto JsonFields() {
        return std::tuple_cat(
            CharacterModel::JsonFields(),
            std::make_tuple(
                Field("Race", &EnemyModel::Race), Field("Type", &EnemyModel::Type), Field("Level", &EnemyModel::Level),
                Field("Weapon", &EnemyModel::Weapon), Field("Priority", &EnemyModel::Priority),
                Field("AttackSectors", &EnemyModel::AttackSectors), Field("TargetType", &EnemyModel::TargetType),
                Field("Impact", &EnemyModel::Impact), Field("SpecialSkillChance", &EnemyModel::SpecialSkillChance),
                Field("Power", &EnemyModel::Power)));
    }
};

}  // namespace brindlemark
