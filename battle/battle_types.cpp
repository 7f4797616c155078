/*
 * Enters the battle's component types in the engine's type registry, each under a text name and
 * with those of its members that can be reached by a text key. A single function does it in one
 * pass, beginning with the pathfinding types. Order matters where a type builds on another: the
 * derived registration looks its base up by name in the same registry, so the base has to be
 * entered first. No components are created here.
 */
#include "battle/battle_types.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/support_behaviour.hpp"
#include "battle/armory/bullet_behaviour.hpp"
#include "battle/armory/particles_delete_script.hpp"
#include "battle/armory/particles_hide_script.hpp"
#include "battle/effects/damage_number_behaviour.hpp"
#include "battle/effects/damage_numbers_canvas.hpp"
#include "battle/effects/destroy_by_animation.hpp"
#include "battle/effects/effect_repeat_script.hpp"
#include "battle/effects/effect_script.hpp"
#include "battle/pathfinding/pathfinding_types.hpp"
#include "battle/spells/airship_behaviour.hpp"
#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/tower/weapon_zone_behaviour.hpp"
#include "battle/ui/defence_zone_indication_panel_behaviour.hpp"
#include "battle/ui/defence_zone_selector_behaviour.hpp"
#include "battle/ui/progressbar_recharge.hpp"
#include "battle/ui/sector_indication_panel_behaviour.hpp"
#include "battle/ui/squad_impact_icon.hpp"
#include "battle/ui/squad_status_behaviour.hpp"
#include "battle/waves/waves_controller_behaviour.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/anim/animator.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace brindlemark {

// The compiler checks the member pointers but not the strings: a mistyped key still builds and
// simply registers another name. Renaming a member therefore needs a change here only in the
// pointer, while changing a string changes the name by which the type or field is known to whoever
// looks it up.
void registerBattleTypes(brindle::TypeRegistry& registry) {
    registerPathfindingTypes(registry);
    // Has to stay above SupportBehaviour, which finds this entry by its name. There is one
    // animator key for each floor kind: mortar, ballista, rifle and bow.
    registry.Register<CharacterBehaviour>("CharacterBehaviour")
        .Field("MortarFloorAnimator", &CharacterBehaviour::MortarFloorAnimator)
        .Field("BallistaFloorAnimator", &CharacterBehaviour::BallistaFloorAnimator)
        .Field("RifleFloorAnimator", &CharacterBehaviour::RifleFloorAnimator)
        .Field("BowFloorAnimator", &CharacterBehaviour::BowFloorAnimator);
    // Adds no keys of its own and refers to CharacterBehaviour's entry. Find can only give what is
    // already registered, and its string has to match the name used above exactly.
    registry.Register<SupportBehaviour>("SupportBehaviour")
        .Inherit<CharacterBehaviour>(registry.Find("CharacterBehaviour"));
    // The last key and its member are spelled differently, so a search for one does not find the
    // other; the string is the registered name.
    registry.Register<BulletBehaviour>("BulletBehaviour")
        .Field("StopTime", &BulletBehaviour::StopTime)
        .Field("DestroyTime", &BulletBehaviour::DestroyTime)
        .Field("ParticlesTime", &BulletBehaviour::ParticlesTime)
        .Field("RemoveBulletFromParent", &BulletBehaviour::_removeBullerFromParent);
    registry.Register<ParticlesHideScript>("ParticlesHideScript").Field("HideSelf", &ParticlesHideScript::_hideSelf);
    // Registered by name alone: the type can be looked up, but it offers no field keys.
    // DamageNumbersCanvas and SquadImpactIcon below are entered the same way.
    registry.Register<ParticlesDeleteScript>("ParticlesDeleteScript");
    // Index is more than a label: AutobattleManager passes it to a floor's IsCanShoot and Attack,
    // so the value set on a sector decides which floors may be ordered to fire at it.
    registry.Register<BattleZoneSectorBehaviour>("BattleZoneSectorBehaviour")
        .Field("Index", &BattleZoneSectorBehaviour::Index)
        .Field("SpellTarget", &BattleZoneSectorBehaviour::SpellTarget)
        .Field("AvailableForAttackSprite", &BattleZoneSectorBehaviour::AvailableForAttackSprite)
        .Field("AvailableForAttackHalfSprite", &BattleZoneSectorBehaviour::AvailableForAttackHalfSprite)
        .Field("HighlightedSector", &BattleZoneSectorBehaviour::HighlightedSector)
        .Field("HighlightTactic", &BattleZoneSectorBehaviour::HighlightTactic)
        .Field("IndicationPanel", &BattleZoneSectorBehaviour::IndicationPanel)
        .Field("TacticalPauseSpell", &BattleZoneSectorBehaviour::TacticalPauseSpell)
        .Field("TacticalSpells", &BattleZoneSectorBehaviour::TacticalSpells)
        .Field("TacticalSpellsKinds", &BattleZoneSectorBehaviour::TacticalSpellsKinds)
        .Field("Backlight", &BattleZoneSectorBehaviour::Backlight);
    // Four floor kinds have an indicator here, but only mortars and ballista have a cooldown key
    // as well.
    registry.Register<SectorIndicationPanelBehaviour>("SectorIndicationPanelBehaviour")
        .Field("RifleIndicator", &SectorIndicationPanelBehaviour::RifleIndicator)
        .Field("BowsIndicator", &SectorIndicationPanelBehaviour::BowsIndicator)
        .Field("MortarsIndicator", &SectorIndicationPanelBehaviour::MortarsIndicator)
        .Field("BallistaIndicator", &SectorIndicationPanelBehaviour::BallistaIndicator)
        .Field("MortarsCooldown", &SectorIndicationPanelBehaviour::MortarsCooldown)
        .Field("BallistaCooldown", &SectorIndicationPanelBehaviour::BallistaCooldown);
    // The three Tactical keys also appear on BattleZoneSectorBehaviour, but here they lead to this
    // class's own members. Keys belong to the type they are registered on, so changing one
    // registration leaves the other as it was.
    registry.Register<DefenceZoneSelectorBehaviour>("DefenceZoneSelectorBehaviour")
        .Field("BowFrame", &DefenceZoneSelectorBehaviour::BowFrame)
        .Field("RifleFrame", &DefenceZoneSelectorBehaviour::RifleFrame)
        .Field("MortarFrame", &DefenceZoneSelectorBehaviour::MortarFrame)
        .Field("BallistaFrame", &DefenceZoneSelectorBehaviour::BallistaFrame)
        .Field("Frame", &DefenceZoneSelectorBehaviour::Frame)
        .Field("TutorialBacklight", &DefenceZoneSelectorBehaviour::TutorialBacklight)
        .Field("TacticalPauseSpell", &DefenceZoneSelectorBehaviour::TacticalPauseSpell)
        .Field("TacticalSpells", &DefenceZoneSelectorBehaviour::TacticalSpells)
        .Field("TacticalSpellsKinds", &DefenceZoneSelectorBehaviour::TacticalSpellsKinds);
    // Watch the spelling when moving between the two panels: this one has MortarIndicator, the
    // sector panel MortarsIndicator. Critical variants exist for bows and rifles only.
    registry.Register<DefenceZoneIndicationPanelBehaviour>("DefenceZoneIndicationPanelBehaviour")
        .Field("BowsIndicator", &DefenceZoneIndicationPanelBehaviour::BowsIndicator)
        .Field("RifleIndicator", &DefenceZoneIndicationPanelBehaviour::RifleIndicator)
        .Field("BallistaIndicator", &DefenceZoneIndicationPanelBehaviour::BallistaIndicator)
        .Field("MortarIndicator", &DefenceZoneIndicationPanelBehaviour::MortarIndicator)
        .Field("CriticalBowsIndicator", &DefenceZoneIndicationPanelBehaviour::CriticalBowsIndicator)
        .Field("CriticalRifleIndicator", &DefenceZoneIndicationPanelBehaviour::CriticalRifleIndicator)
        .Field("Critical", &DefenceZoneIndicationPanelBehaviour::Critical)
        .Field("Indicator", &DefenceZoneIndicationPanelBehaviour::Indicator);
    // WeaponZoneBehaviour finds this entry by name, so it has to remain above that registration.
    registry.Register<DefenceZoneBehaviour>("DefenceZoneBehaviour")
        .Field("FirstDefenderPointMarker", &DefenceZoneBehaviour::FirstDefenderPointMarker)
        .Field("SpellTargetEffect", &DefenceZoneBehaviour::SpellTargetEffect);
    registry.Register<AirshipBehaviour>("AirshipBehaviour")
        .Field("AirshipAnimator", &AirshipBehaviour::AirshipAnimator)
        .Field("BombMarker", &AirshipBehaviour::BombMarker);
    // Lists only what this type adds; the keys for the first defender's marker and the spell
    // target effect are registered on the base and not repeated. HoldPosition leads to a member
    // with a leading underscore, as do a few keys further down, such as DontDestroy and Delay.
    registry.Register<WeaponZoneBehaviour>("WeaponZoneBehaviour")
        .Inherit<DefenceZoneBehaviour>(registry.Find("DefenceZoneBehaviour"))
        .Field("StoreMarker", &WeaponZoneBehaviour::StoreMarker)
        .Field("TowerWeapon", &WeaponZoneBehaviour::TowerWeapon)
        .Field("HoldPosition", &WeaponZoneBehaviour::_holdPosition);
    // Shares the key Sprites with EffectScript below, but the timing keys differ: FPS here, Speed
    // and Delay there.
    registry.Register<EffectRepeatScript>("EffectRepeatScript")
        .Field("FPS", &EffectRepeatScript::FPS)
        .Field("DontDestroy", &EffectRepeatScript::_dontDestroy)
        .Field("Sprites", &EffectRepeatScript::Sprites);
    registry.Register<EffectScript>("EffectScript")
        .Field("Sprites", &EffectScript::Sprites)
        .Field("Speed", &EffectScript::Speed)
        .Field("Delay", &EffectScript::_delay);
    registry.Register<DestroyByAnimation>("DestroyByAnimation").Field("Animator", &DestroyByAnimation::_animator);
    registry.Register<DamageNumbersCanvas>("DamageNumbersCanvas");
    registry.Register<SquadStatusBehaviour>("SquadStatusBehaviour")
        .Field("ArmorIcon_1", &SquadStatusBehaviour::ArmorIcon_1)
        .Field("ArmorIcon_2", &SquadStatusBehaviour::ArmorIcon_2);
    registry.Register<SquadImpactIcon>("SquadImpactIcon");
    registry.Register<ProgressbarRecharge>("ProgressbarRecharge").Field("Image", &ProgressbarRecharge::_image);
    // Colours come in start and finish pairs, one for normal damage and one each for fire, ice and
    // poison. These match the four element values that BattleManager handles, so a further element
    // would need its own pair of members and two more keys here.
    registry.Register<DamageNumberBehaviour>("DamageNumberBehaviour")
        .Field("Damage", &DamageNumberBehaviour::Damage)
        .Field("ColorNormalStart", &DamageNumberBehaviour::ColorNormalStart)
        .Field("ColorNormalFinish", &DamageNumberBehaviour::ColorNormalFinish)
        .Field("ColorFireStart", &DamageNumberBehaviour::ColorFireStart)
        .Field("ColorFireFinish", &DamageNumberBehaviour::ColorFireFinish)
        .Field("ColorIceStart", &DamageNumberBehaviour::ColorIceStart)
        .Field("ColorIceFinish", &DamageNumberBehaviour::ColorIceFinish)
        .Field("ColorPoisonStart", &DamageNumberBehaviour::ColorPoisonStart)
        .Field("ColorPoisonFinish", &DamageNumberBehaviour::ColorPoisonFinish);
    registry.Register<TowerControllerBehaviour>("TowerControllerBehaviour")
        .Field("DefenceZoneFrame", &TowerControllerBehaviour::DefenceZoneFrame)
        .Field("DefenceZoneIndicationPanel", &TowerControllerBehaviour::DefenceZoneIndicationPanel);
    // Tower is a key both here and on WavesControllerBehaviour, bound to a separate member in
    // each, so setting one does not set the other.
    registry.Register<BattleZoneBehaviour>("BattleZoneBehaviour")
        .Field("Sectors", &BattleZoneBehaviour::Sectors)
        .Field("SpawnMarker", &BattleZoneBehaviour::SpawnMarker)
        .Field("Tower", &BattleZoneBehaviour::Tower);
    // BattleManager reads the mission, its level and the number of beaten waves from this type
    // when a battle ends; none of these has a key here, only Tower does.
    registry.Register<WavesControllerBehaviour>("WavesControllerBehaviour")
        .Field("Tower", &WavesControllerBehaviour::Tower);
}

}  // namespace brindlemark
