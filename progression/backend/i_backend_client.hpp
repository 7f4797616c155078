#pragma once

#include "foundation/balance/balance_data.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/missions_data.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/models/quest_persistent_model.hpp"
#include "foundation/models/resources_shop_content.hpp"
#include "foundation/models/resources_shop_item_model.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/models/shop_content.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "foundation/util/ordered_map.hpp"
#include "progression/backend/buy_defender_heal_result.hpp"
#include "progression/backend/buy_spell_charge_result.hpp"
#include "progression/backend/finish_battle_result.hpp"
#include "progression/backend/load_player_model_result.hpp"
#include "progression/backend/upgrade_result.hpp"
#include "progression/tutorial/tutorial_data.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlemark {

/// The error text of a backend answer: none on success, otherwise a readable message.
using BackendError = std::optional<std::string>;
/// Resource totals or amounts by resource code "AU", "FD", "SC".
using ResourceAmounts = OrderedMap<std::string, int>;

/// The one gateway between the game and the backend that owns the player's saved state.
///
/// Every operation but `GetAccountID` answers through its callback, exactly once per call, on the main thread.
/// The callback's first argument is the error text (none on success); callers test it first and only then look at
/// the result. A result may be absent on success: callers treat that as nothing to apply. A callback may run
/// before the call returns (the offline client answers at once), so callers set their busy state before calling.
/// Calling order: `Login` first, `LoadBalanceData` after a successful login, `LoadPlayerModel` after the balance
/// service was initialised.
///
/// Error texts that begin with TRANSPORT_FAILURE_PREFIX ("Error during ") are failures on the way to the backend
/// (no answer, a time-out, a fault of the service): the same call may succeed when repeated. Every other error text
/// is the backend's final word on the call (a refusal, an answer that cannot be read), which a repeat would only
/// get again.
class IBackendClient {
public:
    /// The start of every transport failure's text, and of no other error text.
    static constexpr std::string_view TRANSPORT_FAILURE_PREFIX = "Error during ";
    /// True when `error` is a transport failure, worth repeating.
    static bool IsTransportFailure(const std::string& error) {
        return std::string_view(error).starts_with(TRANSPORT_FAILURE_PREFIX);
    }

    template <typename... A>
    using Callback = std::function<void(const BackendError&, A...)>;

    virtual ~IBackendClient() = default;

    virtual void Login(Callback<> callback) = 0;
    /// Also answered together with the error "Wrong version" (the data is filled then too).
    virtual void LoadBalanceData(Callback<std::optional<BalanceData>> callback) = 0;
    virtual void SaveAssignments(const PlayerModel& model, Callback<> callback) = 0;
    virtual void LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) = 0;
    virtual void SaveTutorial(const TutorialData& tutorialData, Callback<> callback) = 0;
    /// The backend resets the player's saved state.
    virtual void ResetReadonlyPlayerData(Callback<> callback) = 0;
    virtual void GetMissions(Callback<std::optional<MissionsData>> callback) = 0;
    /// The camp-shop catalogue, each item's `Catalog` set.
    virtual void LoadShopContent(Callback<std::optional<ShopContent>> callback) = 0;
    virtual void LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> callback) = 0;
    /// Answers the very item object that was passed in, its `Id` replaced by the new item's id.
    virtual void Purchase(std::shared_ptr<SellingItemModel> item,
                          Callback<std::shared_ptr<SellingItemModel>> callback) = 0;
    /// Answers the player's new resource totals, or none.
    virtual void ResourcesPurchase(const ResourcesShopItemModel& item,
                                   Callback<std::optional<ResourceAmounts>> callback) = 0;
    /// Answers true when the backend granted the castle upgrade.
    virtual void UpgradeTower(Callback<bool> callback) = 0;
    /// The callback comes first, then the outcome, the mission and the power of the killed enemies.
    virtual void FinishBattle(Callback<std::optional<FinishBattleResult>> callback, bool won, int missionId,
                              int power) = 0;
    /// `clientPersistents` may be absent. Answers the server's spell records.
    virtual void UpdateSpellsPersistents(const std::optional<std::vector<SpellPersistentModel>>& clientPersistents,
                                         Callback<std::optional<std::vector<SpellPersistentModel>>> callback) = 0;
    virtual void BuySpellCharge(const std::string& kind, Callback<std::optional<BuySpellChargeResult>> callback) = 0;
    /// `clientPersistents` may be absent. Answers the server's defender records.
    virtual void UpdateDefendersPersistents(
        const std::optional<std::vector<DefenderPersistentModel>>& clientPersistents,
        Callback<std::optional<std::vector<DefenderPersistentModel>>> callback) = 0;
    virtual void BuyDefenderHeal(const std::string& kind, const std::string& id,
                                 Callback<std::optional<BuyDefenderHealResult>> callback) = 0;
    virtual void BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> callback) = 0;
    /// `catalog` is "Defender", "Weapon" or "Spell". Answers the resource totals after paying.
    virtual void Upgrade(const std::string& kind, const std::string& catalog,
                         Callback<std::optional<UpgradeResult>> callback) = 0;
    virtual void GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> callback) = 0;
    virtual void SendQuestUpdate(const std::string& kind, int level, int count, Callback<> callback) = 0;
    /// Answers the reward by resource code, or none.
    virtual void CloseQuest(const std::string& kind, int level, Callback<std::optional<ResourceAmounts>> callback) = 0;
    /// The backend player id of the last successful login; none before any login (the offline client: empty).
    virtual std::optional<std::string> GetAccountID() const = 0;

    /// The request id that the next call sends instead of a fresh one; empty: fresh ids again. A repeat of a call
    /// that failed in transport names the id of its first attempt, so that the backend applies the call once even
    /// when only the first answer was lost. The id stays until a call takes it or it is set again. Clients without
    /// request ids ignore it.
    virtual void UseRequestId(std::string id) { (void)id; }
};

}  // namespace brindlemark
