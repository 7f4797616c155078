#pragma once

#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/healing_parameters.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/quest_persistent_model.hpp"
#include "foundation/models/readonly_player_data.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"
#include "foundation/util/date_time.hpp"
#include "progression/backend/player_assignments.hpp"
#include "progression/tutorial/tutorial_data.hpp"

#include <optional>
#include <tuple>
#include <vector>

namespace brindlemark {

/// The backend's answer with the player's data, before it is assembled into a player model.
struct GetPlayerDataResult {
    ReadonlyPlayerData ReadonlyData{};
    std::vector<DefenderPersistentModel> DefendersPersistent{};
    std::vector<WeaponPersistentModel> WeaponsPersistent{};
    std::vector<SpellPersistentModel> SpellsPersistent{};
    std::vector<QuestPersistentModel> QuestsPersistent{};
    /// The last saved assignments; none when none was ever saved.
    std::optional<PlayerAssignments> Assignments{};
    ::brindlemark::HealingParameters HealingParameters{};
    std::optional<TutorialData> Tutorial{};
    /// When the defender records were exact; an answer without it means the moment of reading.
    DateTime DefendersPersistentLastUpdated = DateTime::Now();
    /// The same for the spell records.
    DateTime SpellsPersistentLastUpdated = DateTime::Now();

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("ReadonlyData", &GetPlayerDataResult::ReadonlyData),
            Field("DefendersPersistent", &GetPlayerDataResult::DefendersPersistent),
            Field("WeaponsPersistent", &GetPlayerDataResult::WeaponsPersistent),
            Field("SpellsPersistent", &GetPlayerDataResult::SpellsPersistent),
            Field("QuestsPersistent", &GetPlayerDataResult::QuestsPersistent),
            Field("Assignments", &GetPlayerDataResult::Assignments),
            Field("HealingParameters", &GetPlayerDataResult::HealingParameters),
            Field("Tutorial", &GetPlayerDataResult::Tutorial),
            Field("DefendersPersistentLastUpdated", &GetPlayerDataResult::DefendersPersistentLastUpdated),
            Field("SpellsPersistentLastUpdated", &GetPlayerDataResult::SpellsPersistentLastUpdated));
    }
};

}  // namespace brindlemark
