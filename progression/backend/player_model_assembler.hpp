#pragma once

#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/models/readonly_player_data.hpp"
#include "progression/backend/get_player_data_result.hpp"
#include "progression/backend/load_player_model_result.hpp"
#include "progression/backend/persistents.hpp"
#include "progression/backend/player_assignments.hpp"

#include <optional>

namespace brindlemark {

class BalanceService;

/// Builds the one player model of the game from a player-data answer, in three layers: the server-owned
/// properties and owned kinds (`initializePlayer`), the saved assignments (`applyAssignments`), the saved per-item
/// state (`applyPersistents`). Every inconsistency between the layers is a log line and a skip: the assembly never
/// fails. Keeps nothing between answers. Main thread only (it reads the balance service).
///
/// Marks in the records it makes: a defender's `Health` of -1 and a spell's `Count` of -1 mean that no saved state
/// confirmed them; `UpgradeLevel` 0 means the same for levels. An empty cell holds the nil identifier text.
class PlayerModelAssembler {
public:
    /// `balanceService` must be initialised and outlive the assembler.
    explicit PlayerModelAssembler(const BalanceService& balanceService) : _balanceService(balanceService) {}

    /// Reads the answer of "GetPlayerData". A missing part (the read-only data, one of its kind lists, a record
    /// list) is taken as empty with an error line naming it; a value of the wrong shape throws ModelJsonError.
    static GetPlayerDataResult ReadAnswer(const Json& answer);
    /// Runs the three layers on a fresh model and hands over the stamps, healing parameters and tutorial progress.
    LoadPlayerModelResult Assemble(const GetPlayerDataResult& answer) const;

    /// Layer 1: properties, floors Bow, Rifle, Ballista, Mortar (those of the castle level's zones, in that order,
    /// whatever the order there), and one unconfirmed record per owned item. A castle level outside the balance's
    /// list takes the nearest entry, with an error line.
    PlayerModel initializePlayer(const ReadonlyPlayerData& playerData) const;
    /// Appends a floor of that zone type at level 1 with MaxCells empty cells.
    static void addZone(PlayerModel& playerModel, EZoneType zone);
    /// Layer 2: weapons onto floors, defenders into cells (at most MaxDefenders over the whole tower; a defender
    /// saved in more than one cell takes only the first), spells into slots (at most MaxSpells). None: nothing
    /// assigned.
    static void applyAssignments(PlayerModel& playerModel, const std::optional<PlayerAssignments>& assignments);
    /// Layer 3: saved health (capped at the level's maximum), statistics, levels (0 becomes 1) and spell charges
    /// (capped at the level's MaxCount).
    void applyPersistents(PlayerModel& playerModel, const Persistents& persistents) const;

private:
    const BalanceService& _balanceService;
};

}  // namespace brindlemark
