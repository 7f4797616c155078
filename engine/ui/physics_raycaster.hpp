#pragma once

#include "engine/physics/physics_world.hpp"
#include "engine/ui/i_world_raycaster.hpp"

#include <cstdint>

namespace brindle {

class Scene;

/// Finds world objects under the pointer through the scene's physics: the screen point goes through the main
/// camera into the world, and the collider there with the smallest z (the one drawn on top) is the hit. Nothing
/// is found while the scene has no camera or no physics. The scene must outlive the raycaster. Main thread only.
class PhysicsRaycaster final : public IWorldRaycaster {
public:
    explicit PhysicsRaycaster(Scene& scene) : scene(scene) {}

    /// The physics layers whose colliders take pointer events (all by default).
    uint32_t EventMask = ALL_PHYSICS_LAYERS;

    Ref<GameObject> RaycastWorld(Vector2 screenPixel) override;

private:
    Scene& scene;
};

}  // namespace brindle
