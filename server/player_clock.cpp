/*
 * Brings a player's stored state up to a given moment by computing what the elapsed time earned,
 * with no timers of its own. Defenders and spells each carry a stamp in the state: the time since
 * it is turned into health or charges, then the stamp moves forward. Mission limits carry a due
 * time instead, set when the battles run out and cleared at the refill. The limits and rates come
 * from the balance data, and records it has no rule for are left as they are.
 */
#include "server/player_clock.hpp"

#include <algorithm>
#include <chrono>

namespace brindlemark::server {
namespace {

int64_t secondsBetween(DateTime from, DateTime to) {
    return std::chrono::duration_cast<std::chrono::seconds>(to.Value - from.Value).count();
}

DateTime plusSeconds(DateTime moment, int64_t seconds) { return {moment.Value + std::chrono::seconds(seconds)}; }

}  // namespace

// Levels below 1 count as 1. A level above the kind's maximum gives no value, just as an unknown
// kind does.
std::optional<int> PlayerClock::MaxHealth(const DefenderPersistentModel& record) const {
    // Checked first: the lookup of an unknown kind would write to the log, which is the game's, not ours.
    const auto& balance = data.Balance();
    const int level = std::max(record.UpgradeLevel, 1);
    if (!balance.HasDefender(record.Kind) || level > balance.GetDefenderMaxUpgradeLevel(record.Kind))
        return std::nullopt;
    const auto model = balance.GetDefenderModel(record.Kind, level);
    if (!model) return std::nullopt;
    return model->Health.MaxValue;
}

// A negative cooldown becomes 0, which refillSpells takes as an immediate refill to full.
std::optional<std::pair<int, int>> PlayerClock::ChargeRule(const SpellPersistentModel& record) const {
    const auto& balance = data.Balance();
    const int level = std::max(record.UpgradeLevel, 1);
    if (!balance.HasSpell(record.Kind) || level > balance.GetSpellMaxUpgradeLevel(record.Kind)) return std::nullopt;
    const auto model = balance.GetSpellModel(record.Kind, level);
    if (!model) return std::nullopt;
    // The balance gives minutes per charge.
    return std::make_pair(model->MaxCount, std::max(0, model->ReplenishCooldown) * 60);
}

void PlayerClock::StartRefill(PlayerState::MissionLimit& limit, DateTime now) const {
    // A wait that is already running is kept, so calling this again does not push the refill back.
    if (limit.Count <= 0 && !limit.RefillAt) limit.RefillAt = plusSeconds(now, missionRefillSeconds);
}

void PlayerClock::Advance(PlayerState& state, DateTime now) const {
    regenerate(state, now);
    refillSpells(state, now);
    refillMissions(state, now);
}

void PlayerClock::regenerate(PlayerState& state, DateTime now) const {
    const int64_t elapsed = secondsBetween(state.DefendersUpdatedAt, now);
    if (elapsed <= 0) return;
    const int64_t perMinute = data.Healing().Regeneration;
    if (perMinute <= 0) {
        // The stamp moves even without regeneration, so this stretch is not paid out later if the
        // rate becomes positive.
        state.DefendersUpdatedAt = now;
        return;
    }
    // Whole health points only; the seconds that earned part of the next point stay behind the stamp, so frequent
    // calls lose nothing to rounding.
    const int64_t gained = elapsed * perMinute / 60;
    // For example, 50 seconds at 3 points a minute give 150 / 60 = 2 points, and the remaining 30
    // / 3 = 10 seconds stay uncounted for the next call.
    const int64_t leftover = (elapsed * perMinute % 60) / perMinute;
    bool wounded = false;
    for (auto& record : state.Defenders) {
        const auto max = MaxHealth(record);
        if (!max || record.Health >= *max) continue;
        record.Health = static_cast<int>(std::min<int64_t>(record.Health + gained, *max));
        wounded = wounded || record.Health < *max;
    }
    // The leftover is kept only while someone is still below the maximum; otherwise a defender
    // wounded later would start with seconds from before the wound.
    state.DefendersUpdatedAt = wounded ? plusSeconds(now, -leftover) : now;
}

void PlayerClock::refillSpells(PlayerState& state, DateTime now) const {
    const int64_t elapsed = secondsBetween(state.SpellsUpdatedAt, now);
    if (elapsed <= 0) return;
    for (auto& record : state.Spells) {
        const auto rule = ChargeRule(record);
        if (!rule) continue;
        const auto [maxCount, perCharge] = *rule;
        if (record.Count >= maxCount) {
            record.ReplenishCooldownLeft = 0;
            continue;
        }
        if (perCharge <= 0) {
            record.Count = maxCount;
            record.ReplenishCooldownLeft = 0;
            continue;
        }
        int64_t left = elapsed;
        // The first charge costs what is left of the running countdown, each later one the full
        // time. With 1 of 4 charges, 20 seconds left, 60 per charge and 90 elapsed, the charges
        // cost 20 and 60, giving 3 charges, and the last 10 seconds cut the new countdown to 50. A
        // countdown of 0 below the maximum yields a charge at once.
        while (record.Count < maxCount && left >= record.ReplenishCooldownLeft) {
            left -= record.ReplenishCooldownLeft;
            ++record.Count;
            record.ReplenishCooldownLeft = perCharge;
        }
        record.ReplenishCooldownLeft =
            record.Count >= maxCount ? 0 : static_cast<int>(record.ReplenishCooldownLeft - left);
    }
    // No remainder is held back here, unlike for health: the countdowns have already absorbed it.
    state.SpellsUpdatedAt = now;
}

void PlayerClock::refillMissions(PlayerState& state, DateTime now) const {
    for (auto& limit : state.MissionLimits) {
        // The due moment itself counts as reached, and a limit without a due time is not waiting.
        if (!limit.RefillAt || now < *limit.RefillAt) continue;
        for (const auto& restrict : data.Missions().MissionRestricts) {
            if (restrict.Type == limit.Type) limit.Count = restrict.MaxCount;
        }
        limit.RefillAt.reset();
    }
}

}  // namespace brindlemark::server
