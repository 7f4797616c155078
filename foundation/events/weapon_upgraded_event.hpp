/*
 * Holds a weapon's new model and persistent record as its own objects, moved in from the
 * constructor's by-value arguments, along with a flag for having reached the maximum level.
 */
#pragma once

#include "foundation/models/weapon_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"

#include <utility>

namespace brindlemark {

/// A weapon upgrade was accepted by the backend.
class WeaponUpgradedEvent {
public:
    WeaponUpgradedEvent(WeaponModel newModel, WeaponPersistentModel newPersistent, bool hasMaxLevel)
        : NewModel(std::move(newModel)), NewPersistent(std::move(newPersistent)), HasMaxLevel(hasMaxLevel) {}

    WeaponModel NewModel;
    WeaponPersistentModel NewPersistent;
    bool HasMaxLevel = false;
};

}  // namespace brindlemark
