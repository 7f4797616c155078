/*
 * Turns a screen pixel into a world point with the main camera and returns the object of the first
 * live collider that the physics query lists there, or an empty Ref if there is none.
 */
#include "engine/ui/physics_raycaster.hpp"

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"

namespace brindle {

Ref<GameObject> PhysicsRaycaster::RaycastWorld(Vector2 screenPixel) {
    const Physics2D* physics = Physics2D::Of(scene);
    const Camera* camera = Camera::FindMain(scene);
    if (!physics || !camera) return {};
    const Vector3 world = camera->ScreenToWorldPoint(screenPixel);
    for (Collider2D* collider : physics->OverlapPointAll(world.XY(), EventMask))
        if (!collider->IsDestroyed()) return Ref<GameObject>(&collider->GetGameObject());
    return {};
}

}  // namespace brindle
