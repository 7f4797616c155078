#pragma once

#include "foundation/models/balance_coefficient.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/models/global_balance_coefficients.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/models/quest_model.hpp"
#include "foundation/models/tower_level_model.hpp"

#include <optional>
#include <tuple>
#include <vector>

namespace brindlemark {

/// Everything `BalanceService` works from: the balance tables of the title data and the built-in reference copies
/// of the three compact tables. A compact table is a list of JSON objects, one per kind, holding every upgrade
/// level at once (see BalanceParser).
struct BalanceData {
    /// Title data "Enemy": level-1 enemies.
    std::vector<EnemyModel> EnemyModelCollection;
    /// Title data "TowerUpgrade": castle levels, index = level - 1.
    std::vector<brindlemark::TowerLevelModel> TowerLevelModel;
    /// Title data "DefendersCompact", "WeaponsCompact", "SpellsCompact".
    std::vector<Json> DefendersCompact;
    std::vector<Json> WeaponsCompact;
    std::vector<Json> SpellsCompact;
    /// Title data "QuestsData"; empty means no quests.
    std::vector<QuestModel> QuestsData;
    /// Built-in "Balance/DefendersCompact", "Balance/WeaponsCompact", "Balance/SpellsCompact": only their kinds are
    /// used, as the kinds this build knows. Absent: every kind of the title-data table is taken as known.
    std::optional<std::vector<Json>> DefendersCompactReference;
    std::optional<std::vector<Json>> WeaponsCompactReference;
    std::optional<std::vector<Json>> SpellsCompactReference;
    /// Title data "Coefficients": the enemy factor rows by level.
    std::vector<BalanceCoefficient> BalanceCoefficients;
    /// Title data "GlobalBalanceCoefficients".
    brindlemark::GlobalBalanceCoefficients GlobalBalanceCoefficients;
    /// Title data "ProjectVersion" (decimal text).
    int ProjectVersion = 0;
};

}  // namespace brindlemark
