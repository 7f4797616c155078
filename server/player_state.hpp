#pragma once

#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/quest_persistent_model.hpp"
#include "foundation/models/readonly_player_data.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"
#include "foundation/util/date_time.hpp"
#include "foundation/util/ordered_map.hpp"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace brindlemark::server {

/// Everything the service keeps of one player, stored as one JSON text per account.
struct PlayerState {
    /// The battle limit of one mission type.
    struct MissionLimit {
        std::string Type{};
        /// Battles left.
        int Count = 0;
        /// When the limit refills to its maximum; none while battles are left.
        std::optional<DateTime> RefillAt{};

        static constexpr auto JsonFields() {
            return std::make_tuple(Field("Type", &MissionLimit::Type), Field("Count", &MissionLimit::Count),
                                   Field("RefillAt", &MissionLimit::RefillAt));
        }
    };

    /// Tutorial progress as the game saved it.
    struct TutorialProgress {
        int Finished = 0;
        int StageNum = 0;

        static constexpr auto JsonFields() {
            return std::make_tuple(Field("Finished", &TutorialProgress::Finished),
                                   Field("StageNum", &TutorialProgress::StageNum));
        }
    };

    ReadonlyPlayerData ReadonlyData{};
    /// Health as it was exactly at `DefendersUpdatedAt`; it regenerates from there.
    std::vector<DefenderPersistentModel> Defenders{};
    std::vector<WeaponPersistentModel> Weapons{};
    /// Charges and refill countdowns as they were exactly at `SpellsUpdatedAt`.
    std::vector<SpellPersistentModel> Spells{};
    /// The current quest of each kind with the progress the service counted.
    std::vector<QuestPersistentModel> Quests{};
    /// The player's private user data ("Assignments").
    OrderedMap<std::string, std::string> UserData{};
    std::optional<TutorialProgress> Tutorial{};
    DateTime DefendersUpdatedAt{};
    DateTime SpellsUpdatedAt{};
    std::vector<MissionLimit> MissionLimits{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("ReadonlyData", &PlayerState::ReadonlyData),
                               Field("Defenders", &PlayerState::Defenders), Field("Weapons", &PlayerState::Weapons),
                               Field("Spells", &PlayerState::Spells), Field("Quests", &PlayerState::Quests),
                               Field("UserData", &PlayerState::UserData), Field("Tutorial", &PlayerState::Tutorial),
                               Field("DefendersUpdatedAt", &PlayerState::DefendersUpdatedAt),
                               Field("SpellsUpdatedAt", &PlayerState::SpellsUpdatedAt),
                               Field("MissionLimits", &PlayerState::MissionLimits));
    }
};

}  // namespace brindlemark::server
