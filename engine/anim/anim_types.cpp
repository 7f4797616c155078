#include "engine/anim/anim_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/assets/type_registry.hpp"

namespace brindle {

void registerAnimTypes(TypeRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controllerName)
        .Field("speed", &Animator::initialSpeed);
}

}  // namespace brindle
