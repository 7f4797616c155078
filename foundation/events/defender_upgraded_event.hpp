#pragma once

#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"

#include <utility>

namespace brindlemark {

/// A defender upgrade was accepted by the backend.
class DefenderUpgradedEvent {
public:
    DefenderUpgradedEvent(DefenderModel newModel, DefenderPersistentModel newPersistent, bool hasMaxLevel)
        : NewModel(std::move(newModel)), NewPersistent(std::move(newPersistent)), HasMaxLevel(hasMaxLevel) {}

    /// The balance record of the new level.
    DefenderModel NewModel;
    DefenderPersistentModel NewPersistent;
    bool HasMaxLevel = false;
};

}  // namespace brindlemark
