/*
 * Sends a pooled object back through the factory that Initialize recorded, using the stored kind
 * as the pool key.
 */
#include "foundation/factories/pool_object.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/factories/pool_factory.hpp"

#include <utility>

namespace brindlemark {

void PoolObject::Initialize(PoolFactory* poolFactory, std::string kind) {
    _factory = poolFactory;
    _kind = std::move(kind);
}

void PoolObject::Hide() {
    if (IsDestroyed()) return;
    brindle::GameObject& object = GetGameObject();
    // An object that is itself the container is not moved, as it cannot be its own parent. The
    // move happens even without an owner.
    if (brindle::GameObject* container = GetScene().FindWithTag(POOL_CONTAINER_TAG, true))
        if (container != &object) object.GetTransform().SetParent(&container->GetTransform(), true);
    if (_factory) _factory->Hide(object, _kind);
}

}  // namespace brindlemark
