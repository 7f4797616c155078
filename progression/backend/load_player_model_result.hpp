#pragma once

#include "foundation/models/healing_parameters.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/util/date_time.hpp"
#include "progression/tutorial/tutorial_data.hpp"

#include <optional>

namespace brindlemark {

/// The loaded player state, as the backend client assembles it (never sent as such).
struct LoadPlayerModelResult {
    ::brindlemark::PlayerModel PlayerModel{};
    /// When the spell records (charges, refill countdowns) were exact.
    DateTime SpellsPersistentLastUpdated = DateTime::Now();
    /// When the defender records (health) were exact.
    DateTime DefendersPersistentLastUpdated = DateTime::Now();
    ::brindlemark::HealingParameters HealingParameters{};
    /// Tutorial progress; none from the offline client.
    std::optional<TutorialData> Tutorial{};
};

}  // namespace brindlemark
