/*
 * Binds an animator's template field names to its private members, which Animator's friend
 * declaration permits; "speed" fills initialSpeed, which is handed to the state machine when a
 * controller is set or loaded.
 */
#include "engine/anim/anim_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/assets/type_registry.hpp"

namespace brindle {

void registerAnimTypes(TypeRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controllerName)
        .Field("speed", &Animator::initialSpeed)
        .Enum("updateMode", &Animator::updateMode,
              {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}})
        .Field("restartOnActivate", &Animator::restartOnActivate);
}

}  // namespace brindle
