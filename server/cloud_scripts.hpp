#pragma once

#include "foundation/models/model_json.hpp"
#include "server/game_data.hpp"
#include "server/player_clock.hpp"
#include "server/player_state.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindlemark::server {

/// One log statement of a cloud function, handed back to the caller.
struct ScriptLogStatement {
    std::string Level;
    std::string Message;
    std::optional<Json> Data;
};

/// The outcome of one cloud function.
struct ScriptOutcome {
    /// The function's result; null for none.
    Json Result;
    /// Set when the function refused: its name and message. The state must then be left as it was.
    std::optional<std::pair<std::string, std::string>> Error;
    std::vector<ScriptLogStatement> Logs;
};

/// The cloud functions of the script revision the game pins (`REVISION`): player data, shops, purchases,
/// upgrades, heals, spell charges, missions and battle rewards, quests and tutorial progress. The service is the
/// authority on the economy: every price, reward, limit and refill comes from the game data, never from the
/// caller; from the caller it takes only what the player's own client owns (charges spent and health left after a
/// battle, tutorial progress) and bounds even that by the game data.
class CloudScripts {
public:
    static constexpr int REVISION = 774;

    CloudScripts(const GameData& data, int missionRefillSeconds);

    /// Whether a function of that name exists.
    bool Has(const std::string& name) const;
    /// Runs `name` with `parameter` (null when the call had none) on `state` at `now` (whole seconds). Throws
    /// BadParameter when the parameter has the wrong form. A refusal comes back as `Error`; `state` may then hold
    /// half-done changes and must be thrown away.
    ScriptOutcome Run(const std::string& name, const Json& parameter, PlayerState& state, DateTime now) const;
    /// The state of a new account: the built-in starting player, first quests, full mission limits.
    PlayerState NewPlayer(DateTime now) const;

private:
    struct Call;
    using Function = Json (CloudScripts::*)(Call&) const;

    Json getPlayerData(Call& call) const;
    Json getQuestsPersistents(Call& call) const;
    Json sendQuestUpdate(Call& call) const;
    Json closeQuest(Call& call) const;
    Json saveTutorial(Call& call) const;
    Json resetPlayerData(Call& call) const;
    Json towerUpgrade(Call& call) const;
    Json missionFinished(Call& call) const;
    Json getMissions(Call& call) const;
    Json getCustomMission(Call& call) const;
    Json getSellingItems(Call& call) const;
    Json getSellingBundles(Call& call) const;
    Json purchase(Call& call) const;
    Json purchaseResourceBundle(Call& call) const;
    Json updateSpellsPersistents(Call& call) const;
    Json buySpellCharge(Call& call) const;
    Json updateDefendersPersistents(Call& call) const;
    Json buyDefenderHeal(Call& call) const;
    Json buyAllDefendersHeal(Call& call) const;
    Json upgrade(Call& call) const;

    static const Function* find(const std::string& name);
    Json missionsAnswer(const PlayerState& state, DateTime now, const std::vector<Mission>& missions) const;
    void countDeed(PlayerState& state, const std::string& kind, int amount) const;
    int healPrice(const PlayerState& state, const DefenderPersistentModel& record, DateTime now) const;

    const GameData& data;
    PlayerClock clock;
};

}  // namespace brindlemark::server
