#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace brindlemark {

struct WeaponModel;

/// The flying part of a shot: BulletFactory initialises it on every copy it makes or hands out again.
class IProjectile {
public:
    virtual ~IProjectile() = default;
    /// weapon: the shooter's weapon (nullptr when the description's model is not one; valid during the call
    /// only, copy what is kept); target: what it flies at (may be empty).
    virtual void Initialize(const WeaponModel* weapon, brindle::Ref<brindle::GameObject> target) = 0;
};

}  // namespace brindlemark
