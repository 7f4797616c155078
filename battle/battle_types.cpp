#include "battle/battle_types.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/support_behaviour.hpp"
#include "battle/armory/bullet_behaviour.hpp"
#include "battle/armory/particles_delete_script.hpp"
#include "battle/armory/particles_hide_script.hpp"
#include "battle/pathfinding/pathfinding_types.hpp"
#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/assets/type_registry.hpp"

namespace brindlemark {

void registerBattleTypes(brindle::TypeRegistry& registry) {
    registerPathfindingTypes(registry);
    registry.Register<CharacterBehaviour>("CharacterBehaviour")
        .Field("MortarFloorAnimator", &CharacterBehaviour::MortarFloorAnimator)
        .Field("BallistaFloorAnimator", &CharacterBehaviour::BallistaFloorAnimator)
        .Field("RifleFloorAnimator", &CharacterBehaviour::RifleFloorAnimator)
        .Field("BowFloorAnimator", &CharacterBehaviour::BowFloorAnimator);
    registry.Register<SupportBehaviour>("SupportBehaviour")
        .Inherit<CharacterBehaviour>(registry.Find("CharacterBehaviour"));
    registry.Register<BulletBehaviour>("BulletBehaviour")
        .Field("StopTime", &BulletBehaviour::StopTime)
        .Field("DestroyTime", &BulletBehaviour::DestroyTime)
        .Field("ParticlesTime", &BulletBehaviour::ParticlesTime)
        .Field("RemoveBulletFromParent", &BulletBehaviour::_removeBullerFromParent);
    registry.Register<ParticlesHideScript>("ParticlesHideScript").Field("HideSelf", &ParticlesHideScript::_hideSelf);
    registry.Register<ParticlesDeleteScript>("ParticlesDeleteScript");
    registry.Register<BattleZoneSectorBehaviour>("BattleZoneSectorBehaviour")
        .Field("Index", &BattleZoneSectorBehaviour::Index);
    registry.Register<DefenceZoneBehaviour>("DefenceZoneBehaviour")
        .Field("FirstDefenderPointMarker", &DefenceZoneBehaviour::FirstDefenderPointMarker)
        .Field("SpellTargetEffect", &DefenceZoneBehaviour::SpellTargetEffect);
}

}  // namespace brindlemark
