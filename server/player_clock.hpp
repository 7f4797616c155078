#pragma once

#include "server/game_data.hpp"
#include "server/player_state.hpp"

namespace brindlemark::server {

/// What time does to a player's state on the service's clock: wounded defenders regenerate, spell charges refill,
/// mission limits refill. Applied before every call, so every answer is exact at the moment of the call.
class PlayerClock {
public:
    /// `missionRefillSeconds`: how long a mission type waits, once its battles are used up, until it refills.
    PlayerClock(const GameData& data, int missionRefillSeconds)
        : data(data), missionRefillSeconds(missionRefillSeconds) {}

    /// Brings the state forward to `now` (whole seconds; a `now` before the stamps changes nothing).
    void Advance(PlayerState& state, DateTime now) const;

    /// The maximum health of a defender record at its level; none for a kind the balance lacks.
    std::optional<int> MaxHealth(const DefenderPersistentModel& record) const;
    /// The charges at full and the seconds per charge of a spell record at its level; none for an unknown kind.
    std::optional<std::pair<int, int>> ChargeRule(const SpellPersistentModel& record) const;
    /// Starts the refill wait of a mission type whose battles were just used up.
    void StartRefill(PlayerState::MissionLimit& limit, DateTime now) const;

private:
    void regenerate(PlayerState& state, DateTime now) const;
    void refillSpells(PlayerState& state, DateTime now) const;
    void refillMissions(PlayerState& state, DateTime now) const;

    const GameData& data;
    int missionRefillSeconds;
};

}  // namespace brindlemark::server
