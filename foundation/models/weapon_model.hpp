#pragma once

#include "foundation/models/enums/e_collision_type.hpp"
#include "foundation/models/enums/e_quality.hpp"
#include "foundation/models/enums/e_weapon_type.hpp"
#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/models/impact_model.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// Balance record of a floor weapon or an enemy weapon at one level.
struct WeaponModel {
    EWeaponType Type = EWeaponType::Melee;
    std::string Kind{};
    /// Template name of the projectile.
    std::string BulletKind{};
    EQuality Quality = EQuality::Common;
    /// Whether the weapon reports its cooldown progress.
    bool CooldownIndication = false;
    /// Floor kind the weapon fits.
    EZoneType ZoneType = EZoneType::Mortar;
    std::string AttackSoundKind{};
    std::string HitSoundKind{};
    int Damage = 0;
    float Accuracy = 0.0f;
    /// Seconds between attacks.
    float Cooldown = 0.0f;
    ImpactModel Impact{};
    /// Arc amplitude of a thrown projectile.
    float Amplitude = 200.0f;
    bool OnlyDirectTrajectory = false;
    bool Explodes = false;
    std::string ShotEffect{};
    std::string ExplosionEffect{};
    float ExplosionRadius = 0.0f;
    /// One entry per battle sector, farthest sector first; above 0 = reachable.
    std::vector<int> Range = std::vector<int>(6, 0);
    ECollisionType CollisionType = ECollisionType::Arrow;
    int PlayerLevel = 0;
    int PlayerLevelRequired = 0;
    int SellValue = 0;
    /// Most characters on a hit floor that one projectile damages.
    int CharactersCount = 0;
    /// Damage to the tower; 0 or less means `Damage`.
    int TowerDamage = 0;
    bool OneShot = false;
    int ArmorPenetration = 0;
    float ArmorPenetrationChance = 0.0f;
    float AttackAnimationDelay = 0.0f;
    bool SplashOnFloors = false;
    int ChangeTargetByAttacks = 0;

    bool operator==(const WeaponModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("Type", &WeaponModel::Type), Field("Kind", &WeaponModel::Kind),
            Field("BulletKind", &WeaponModel::BulletKind), Field("Quality", &WeaponModel::Quality),
            Field("CooldownIndication", &WeaponModel::CooldownIndication), Field("ZoneType", &WeaponModel::ZoneType),
            Field("AttackSoundKind", &WeaponModel::AttackSoundKind), Field("HitSoundKind", &WeaponModel::HitSoundKind),
            Field("Damage", &WeaponModel::Damage), Field("Accuracy", &WeaponModel::Accuracy),
            Field("Cooldown", &WeaponModel::Cooldown), Field("Impact", &WeaponModel::Impact),
            Field("Amplitude", &WeaponModel::Amplitude),
            Field("OnlyDirectTrajectory", &WeaponModel::OnlyDirectTrajectory),
            Field("Explodes", &WeaponModel::Explodes), Field("ShotEffect", &WeaponModel::ShotEffect),
            Field("ExplosionEffect", &WeaponModel::ExplosionEffect),
            Field("ExplosionRadius", &WeaponModel::ExplosionRadius), Field("Range", &WeaponModel::Range),
            Field("CollisionType", &WeaponModel::CollisionType), Field("PlayerLevel", &WeaponModel::PlayerLevel),
            Field("PlayerLevelRequired", &WeaponModel::PlayerLevelRequired),
            Field("SellValue", &WeaponModel::SellValue), Field("CharactersCount", &WeaponModel::CharactersCount),
            Field("TowerDamage", &WeaponModel::TowerDamage), Field("OneShot", &WeaponModel::OneShot),
            Field("ArmorPenetration", &WeaponModel::ArmorPenetration),
            Field("ArmorPenetrationChance", &WeaponModel::ArmorPenetrationChance),
            Field("AttackAnimationDelay", &WeaponModel::AttackAnimationDelay),
            Field("SplashOnFloors", &WeaponModel::SplashOnFloors),
            Field("ChangeTargetByAttacks", &WeaponModel::ChangeTargetByAttacks));
    }
};

}  // namespace brindlemark
