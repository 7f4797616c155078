#pragma once

#include "foundation/factories/object_factory.hpp"

#include <memory>

namespace brindlemark {

/// Makes projectiles: always at the description's world position (required), unturned, at the scene root (the
/// parent is ignored); then initialises the IProjectile component with the model (when it is a WeaponModel) and
/// the target, also when a pool hands the projectile out again.
class BulletFactory : public ObjectFactory {
public:
    using ObjectFactory::ObjectFactory;
    /// Container factory (see FactoryServices::Resolve).
    static std::unique_ptr<BulletFactory> Create(brindle::Container& container);
    using ObjectFactory::Create;

    void InitOnReuse(brindle::GameObject& object, const FactoryDescription& description) override;

protected:
    brindle::GameObject* handlePrototype(const Prototype& prototype, const FactoryDescription& description) override;

private:
    static void initializeProjectile(brindle::GameObject& object, const FactoryDescription& description);
};

}  // namespace brindlemark
