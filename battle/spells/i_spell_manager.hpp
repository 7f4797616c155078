#pragma once

#include "foundation/util/date_time.hpp"

#include <string>

namespace brindlemark {

/// The spell manager as start-up and the town's spell screens see it. The spell manager implements it and is
/// registered with the container under this interface; until one is, start-up goes on without it. Charges are read
/// from the player's spell records (`PlayerModel.Spells`, `Count`) and the level's `MaxCount`
/// (`GameModelService.GetSpell`). Main thread only.
class ISpellManager {
public:
    virtual ~ISpellManager() = default;

    /// Takes the moment at which the loaded spell records were exact; refills count from it. Called once per
    /// completed player-model load, on the main thread.
    virtual void Initialize(const DateTime& persistentsLastUpdated) = 0;

    /// Buys one charge of the spell of this kind from the backend; ignored while an earlier purchase is under way.
    /// The answer replaces the spell records and publishes `SpellsPersistentsUpdatedEvent`.
    virtual void BuySpellCharge(const std::string& kind) = 0;
    /// Raises the spell of this kind one level through the backend; the answer publishes `SpellUpgradedEvent`.
    virtual void UpgradeSpell(const std::string& kind) = 0;
    /// When the current spell records were received (local time); refill countdowns count from it.
    virtual const DateTime& LastUpdated() const = 0;
};

}  // namespace brindlemark
