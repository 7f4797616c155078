#pragma once

namespace brindlemark {

/// The animation numbers of a character's animator controller (its integer "State" and the box layer's states).
enum class ECharacterAnimationName { Idle = 0, Walk = 1, Attack = 2, Dead = 3, Damage = 4, Hide = 5, Show = 6 };

}  // namespace brindlemark
