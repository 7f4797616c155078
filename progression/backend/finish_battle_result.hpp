#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/missions_data.hpp"
#include "foundation/models/reward.hpp"

#include <optional>
#include <tuple>
#include <vector>

namespace brindlemark {

/// The answer to the end of a battle.
struct FinishBattleResult {
    /// What the battle earned; `Type` is "Money", "Food" or "Scroll".
    std::vector<Reward> Rewards{};
    /// The fresh missions after the battle; none from the offline client and for tutorial missions.
    std::optional<::brindlemark::MissionsData> MissionsData{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Rewards", &FinishBattleResult::Rewards),
                               Field("MissionsData", &FinishBattleResult::MissionsData));
    }
};

}  // namespace brindlemark
