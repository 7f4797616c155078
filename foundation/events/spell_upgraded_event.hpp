/*
 * Hands handlers the spell's new balance data and player record together, so they need not look
 * either up.
 */
#pragma once

#include "foundation/models/spell_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"

#include <utility>

namespace brindlemark {

/// A spell upgrade was accepted by the backend.
class SpellUpgradedEvent {
public:
    // Both models are taken by value and moved into the event's own members.
    SpellUpgradedEvent(SpellModel newModel, SpellPersistentModel newPersistent, bool hasMaxLevel)
        : NewModel(std::move(newModel)), NewPersistent(std::move(newPersistent)), HasMaxLevel(hasMaxLevel) {}

    SpellModel NewModel;
    SpellPersistentModel NewPersistent;
    bool HasMaxLevel = false;
};

}  // namespace brindlemark
