#pragma once

#include <memory>

namespace brindlemark {

class ICharacterView;
class WeaponController;

/// The context of a mounted tower weapon's state machine: the view of the weapon's object and its controller.
class TowerWeaponContext {
public:
    /// towerCharacterView belongs to the weapon's object and outlives the context (or is null without one).
    TowerWeaponContext(ICharacterView* towerCharacterView, std::shared_ptr<WeaponController> controller)
        : TowerCharacterView(towerCharacterView), Controller(std::move(controller)) {}

    ICharacterView* TowerCharacterView;
    /// Replaced whole when the floor's weapon changes.
    std::shared_ptr<WeaponController> Controller;
};

}  // namespace brindlemark
