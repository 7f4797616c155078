/*
 * Makes projectiles and hands them their weapon model and target. A fresh copy comes out of
 * handlePrototype, a reused one passes through InitOnReuse, and both end in initializeProjectile,
 * so the two paths deliver the same data.
 */
#include "foundation/factories/bullet_factory.hpp"

#include "foundation/factories/i_model_holder.hpp"
#include "foundation/factories/i_projectile.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/util/log_util.hpp"

namespace brindlemark {

std::unique_ptr<BulletFactory> BulletFactory::Create(brindle::Container& container) {
    return std::make_unique<BulletFactory>(FactoryServices::Resolve(container));
}

brindle::GameObject* BulletFactory::handlePrototype(const Prototype& prototype, const FactoryDescription& description) {
    // Checked before copying, so a description without a position creates no object and the caller
    // gets null.
    if (!description.Position) {
        LogUtil::Debug("Cant create bullet {0} because position is't set", description.TemplateName);
        return nullptr;
    }
    brindle::GameObject* copy = makeCopy(prototype, nullptr);
    if (!copy) return nullptr;
    copy->GetTransform().SetPosition(*description.Position);
    copy->GetTransform().SetRotation(0.0f);
    initializeProjectile(*copy, description);
    return copy;
}

void BulletFactory::InitOnReuse(brindle::GameObject& object, const FactoryDescription& description) {
    ObjectFactory::InitOnReuse(object, description);
    initializeProjectile(object, description);
}

void BulletFactory::initializeProjectile(brindle::GameObject& object, const FactoryDescription& description) {
    // An object without an IProjectile component is left as it is, with no log entry.
    if (IProjectile* projectile = object.GetComponent<IProjectile>())
        projectile->Initialize(ModelAs<WeaponModel>(description.Model), description.Target);
}

}  // namespace brindlemark
