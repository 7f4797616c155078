/*
 * Answers each backend operation on the spot, through the callback it was given, without a server.
 * Player, mission and shop requests go through `load`, which parses a built-in resource and turns
 * a fault into error text, while balance data comes from its own reader. The remaining operations
 * answer a fixed value, the caller's own records or a success without a result. The client holds
 * no state besides the reference to the resources, so the calling order of the interface is not
 * enforced here.
 */
#include "progression/backend/offline_backend_client.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/models/model_json.hpp"

namespace brindlemark {

// Gives either a value with `error` left empty, or none with `error` set, so a caller can hand
// both straight to its callback without a branch.
template <typename T>
std::optional<T> OfflineBackendClient::load(std::string_view resource, BackendError& error) const {
    // An error from an earlier load stays as it is and stops this one, which lets a caller chain
    // several loads on one `error` and test it once at the end.
    if (error) return std::nullopt;
    try {
        // Read with the limit of a backend answer, which these files stand for.
        return FromJson<T>(resources.ReadJson(resource, {.MaxBytes = MAX_JSON_TEXT_BYTES}));
    } catch (const brindle::ResourceError& e) {
        error = e.what();
    } catch (const ModelJsonError& e) {
        // The path is left out when empty: resource "TestGameModel/Shop" with path P and reason R
        // gives "TestGameModel/Shop: P: R", without a path "TestGameModel/Shop: R". Such a text
        // does not start with TRANSPORT_FAILURE_PREFIX, so it counts as final and not worth
        // repeating.
        error = std::string(resource) + ": " + (e.Path().empty() ? "" : e.Path() + ": ") + e.Reason();
    }
    // Reached only from the two handlers, since success returns inside the `try`; `error` is
    // therefore set and can be dereferenced.
    brindle::Log::Error("Built-in backend data is broken: " + *error);
    return std::nullopt;
}

std::unique_ptr<OfflineBackendClient> OfflineBackendClient::Create(brindle::Container& container) {
    return std::make_unique<OfflineBackendClient>(container.Resolve<brindle::TextResources>());
}

void OfflineBackendClient::Login(Callback<> callback) { callback(std::nullopt); }

void OfflineBackendClient::LoadBalanceData(Callback<std::optional<BalanceData>> callback) {
    // Bad records are logged and left out, one at a time, as with the backend's tables. The compact tables also
    // serve as the reference tables, so no kind is excluded; there are no quests and the version is 0, so this
    // answer never carries "Wrong version".
    BalanceData data = BalanceDataReader::FromResources(resources);
    // Agrees with `GetQuestsPersistents`, which answers no quest records.
    data.QuestsData.clear();
    data.ProjectVersion = 0;
    callback(std::nullopt, std::move(data));
}

void OfflineBackendClient::SaveAssignments(const PlayerModel&, Callback<> callback) { callback(std::nullopt); }

void OfflineBackendClient::LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) {
    BackendError error;
    LoadPlayerModelResult result;
    if (auto v = load<PlayerModel>("TestGameModel/PlayerModel", error)) result.PlayerModel = std::move(*v);
    if (auto v = load<HealingParameters>("TestGameModel/HealingParameters", error)) result.HealingParameters = *v;
    // Covers both loads: if only the healing parameters fail, the player model already read is
    // dropped too.
    if (error) return callback(error, std::nullopt);
    // The built-in records count as exact at this load, whatever the age of the resources. One
    // clock reading serves both fields; the defaults of the result would be two separate readings
    // taken before the resources were parsed.
    result.SpellsPersistentLastUpdated = DateTime::Now();
    result.DefendersPersistentLastUpdated = result.SpellsPersistentLastUpdated;
    callback(std::nullopt, std::move(result));
}

void OfflineBackendClient::SaveTutorial(const TutorialData&, Callback<> callback) { callback(std::nullopt); }

void OfflineBackendClient::ResetReadonlyPlayerData(Callback<> callback) { callback(std::nullopt); }

void OfflineBackendClient::GetMissions(Callback<std::optional<MissionsData>> callback) {
    BackendError error;
    auto missions = load<MissionsData>("TestGameModel/Missions", error);
    callback(error, std::move(missions));
}

void OfflineBackendClient::LoadShopContent(Callback<std::optional<ShopContent>> callback) {
    BackendError error;
    auto shop = load<ShopContent>("TestGameModel/Shop", error);
    callback(error, std::move(shop));
}

void OfflineBackendClient::LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> callback) {
    BackendError error;
    auto shop = load<ResourcesShopContent>("TestGameModel/ResourcesShop", error);
    callback(error, std::move(shop));
}

void OfflineBackendClient::Purchase(std::shared_ptr<SellingItemModel> item,
                                    Callback<std::shared_ptr<SellingItemModel>> callback) {
    // The new id is written into the caller's own shared object, so buying the same object again
    // replaces its id. A null item is answered as a success with null.
    if (item) item->Id = brindle::Guid::NewGuid().ToString();
    callback(std::nullopt, std::move(item));
}

void OfflineBackendClient::ResourcesPurchase(const ResourcesShopItemModel&,
                                             Callback<std::optional<ResourceAmounts>> callback) {
    // The first none means no error, the second no new totals, so the caller's resources stay as
    // they are.
    callback(std::nullopt, std::nullopt);
}

// A plain success is not enough here: the flag itself grants the upgrade.
void OfflineBackendClient::UpgradeTower(Callback<bool> callback) { callback(std::nullopt, true); }

// Outcome, mission and power are ignored, so a lost battle also earns 10 "Food" and 20 "Money".
void OfflineBackendClient::FinishBattle(Callback<std::optional<FinishBattleResult>> callback, bool, int, int) {
    FinishBattleResult result;
    result.Rewards = {Reward{"Food", 10}, Reward{"Money", 20}};
    callback(std::nullopt, std::move(result));
}

void OfflineBackendClient::UpdateSpellsPersistents(
    const std::optional<std::vector<SpellPersistentModel>>& clientPersistents,
    Callback<std::optional<std::vector<SpellPersistentModel>>> callback) {
    // Echoes the client's records, so applying the answer changes nothing, and an absent list
    // comes back absent. The callback takes its argument by value and thus gets a copy, not the
    // caller's list.
    callback(std::nullopt, clientPersistents);
}

void OfflineBackendClient::BuySpellCharge(const std::string&, Callback<std::optional<BuySpellChargeResult>> callback) {
    callback(std::nullopt, std::nullopt);
}

void OfflineBackendClient::UpdateDefendersPersistents(
    const std::optional<std::vector<DefenderPersistentModel>>& clientPersistents,
    Callback<std::optional<std::vector<DefenderPersistentModel>>> callback) {
    callback(std::nullopt, clientPersistents);
}

void OfflineBackendClient::BuyDefenderHeal(const std::string&, const std::string&,
                                           Callback<std::optional<BuyDefenderHealResult>> callback) {
    callback(std::nullopt, std::nullopt);
}

void OfflineBackendClient::BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> callback) {
    callback(std::nullopt, std::nullopt);
}

void OfflineBackendClient::Upgrade(const std::string&, const std::string&,
                                   Callback<std::optional<UpgradeResult>> callback) {
    callback(std::nullopt, std::nullopt);
}

void OfflineBackendClient::GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> callback) {
    callback(std::nullopt, std::nullopt);
}

void OfflineBackendClient::SendQuestUpdate(const std::string&, int, int, Callback<> callback) {
    callback(std::nullopt);
}

void OfflineBackendClient::CloseQuest(const std::string&, int, Callback<std::optional<ResourceAmounts>> callback) {
    callback(std::nullopt, std::nullopt);
}

}  // namespace brindlemark
