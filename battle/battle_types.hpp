#pragma once

namespace brindle {
class TypeRegistry;
}

namespace brindlemark {

/// Registers the battle's scene components for templates and copies (the path grid's included):
///   "CharacterBehaviour", "SupportBehaviour": MortarFloorAnimator, BallistaFloorAnimator, RifleFloorAnimator,
///     BowFloorAnimator (animator controllers of a defender on each floor type)
///   "BulletBehaviour": StopTime, DestroyTime, ParticlesTime (seconds), RemoveBulletFromParent (an arrow sticks)
///   "ParticlesHideScript": HideSelf;  "ParticlesDeleteScript"
/// Once, at start-up, before templates are read.
void registerBattleTypes(brindle::TypeRegistry& registry);

}  // namespace brindlemark
