/*
 * Components for tests that write down what factories do to them, to be read back from public
 * fields. They are created by name from prefab text, so registerProbeTypes has to fill the
 * registry before such a prefab is used.
 */
#pragma once

#include "engine/assets/type_registry.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/factories/i_projectile.hpp"
#include "foundation/factories/pool_object.hpp"
#include "foundation/models/weapon_model.hpp"

#include <any>
#include <string>
#include <vector>

namespace brindlemark::testing {

/// Records the models it is handed and whether it was injected before it woke.
class ModelProbe : public brindle::Component, public brindle::IInjectable, public IModelHolder {
public:
    void Inject(brindle::Container&) override { injected = true; }
    void SetModel(const std::any& model) override { models.push_back(model); }

    bool injected = false;
    bool injectedBeforeAwake = false;
    std::vector<std::any> models;

protected:
    // Copies the flag at this moment, so an injection that comes after waking leaves this false.
    void Awake() override { injectedBeforeAwake = injected; }
};

/// A projectile that records how it was initialised.
class ProjectileProbe : public PoolObject, public IProjectile {
public:
    // Hides PoolObject's Initialize(owner, kind) for calls made through this type; reach that one
    // through a PoolObject pointer.
    void Initialize(const WeaponModel* weapon, brindle::Ref<brindle::GameObject> target) override {
        ++initializations;
        // A null weapon is recorded as an empty kind.
        weaponKind = weapon ? weapon->Kind : "";
        this->target = target;
    }

    int initializations = 0;
    std::string weaponKind;
    brindle::Ref<brindle::GameObject> target;
};

// The strings must match the "type" values in prefab texts exactly.
inline void registerProbeTypes(brindle::TypeRegistry& registry) {
    registry.Register<ModelProbe>("ModelProbe");
    registry.Register<ProjectileProbe>("ProjectileProbe");
}

}  // namespace brindlemark::testing
