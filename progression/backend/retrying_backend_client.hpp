#pragma once

#include "engine/scene/ref.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace brindlemark {

class AnalyticsAdapter;
class GameModelService;
class LoadingSplashBehaviour;

/// The backend client of normal play: wraps another client so that, after start-up, the game never sees a network
/// failure. Each wrapped call opens on the network-wait overlay (visible calls show it at once, the others stay
/// silent); a call that fails in transport is repeated with the same arguments every
/// LoadingSplashBehaviour::RETRY_DELAY s of real time until it succeeds, and its caller hears only the success.
/// A refusal decided by the backend (any error text that is not a transport failure) is not repeated: it reaches
/// the caller, whose error branch keeps the local state. On success the purchases and upgrades are reported to
/// analytics before the caller's callback runs.
///
/// Each wrapped call takes a fresh request id, which its every repeat hands to the inner client again
/// (`UseRequestId`), so the backend applies the call once even when only an answer was lost; another call, the
/// same in every argument, keeps an id of its own. `Login`, `LoadBalanceData`, `LoadPlayerModel` and `GetAccountID`
/// are passed through unwrapped: start-up handles their failures itself.
///
/// Main thread only. When the overlay is gone (scene teardown), calls go through unwatched and failures reach the
/// caller.
class RetryingBackendClient final : public IBackendClient {
public:
    /// Wraps `innerClient`, which must outlive this client, as must `analyticsAdapter` and `gameModelService`.
    RetryingBackendClient(IBackendClient& innerClient, brindle::Ref<LoadingSplashBehaviour> loadingSplash,
                          AnalyticsAdapter& analyticsAdapter, const GameModelService& gameModelService);
    /// The same, owning the inner client.
    RetryingBackendClient(std::unique_ptr<IBackendClient> innerClient,
                          brindle::Ref<LoadingSplashBehaviour> loadingSplash, AnalyticsAdapter& analyticsAdapter,
                          const GameModelService& gameModelService);
    ~RetryingBackendClient() override;

    void Login(Callback<> callback) override;
    void LoadBalanceData(Callback<std::optional<BalanceData>> callback) override;
    /// A repeat that a later save has overtaken is answered as a success without being sent: the later save
    /// carries the newer assignments.
    void SaveAssignments(const PlayerModel& model, Callback<> callback) override;
    void LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) override;
    void SaveTutorial(const TutorialData& tutorialData, Callback<> callback) override;
    void ResetReadonlyPlayerData(Callback<> callback) override;
    void GetMissions(Callback<std::optional<MissionsData>> callback) override;
    void LoadShopContent(Callback<std::optional<ShopContent>> callback) override;
    void LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> callback) override;
    void Purchase(std::shared_ptr<SellingItemModel> item,
                  Callback<std::shared_ptr<SellingItemModel>> callback) override;
    void ResourcesPurchase(const ResourcesShopItemModel& item,
                           Callback<std::optional<ResourceAmounts>> callback) override;
    void UpgradeTower(Callback<bool> callback) override;
    void FinishBattle(Callback<std::optional<FinishBattleResult>> callback, bool won, int missionId,
                      int power) override;
    void UpdateSpellsPersistents(const std::optional<std::vector<SpellPersistentModel>>& clientPersistents,
                                 Callback<std::optional<std::vector<SpellPersistentModel>>> callback) override;
    void BuySpellCharge(const std::string& kind, Callback<std::optional<BuySpellChargeResult>> callback) override;
    void UpdateDefendersPersistents(const std::optional<std::vector<DefenderPersistentModel>>& clientPersistents,
                                    Callback<std::optional<std::vector<DefenderPersistentModel>>> callback) override;
    void BuyDefenderHeal(const std::string& kind, const std::string& id,
                         Callback<std::optional<BuyDefenderHealResult>> callback) override;
    void BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> callback) override;
    void Upgrade(const std::string& kind, const std::string& catalog,
                 Callback<std::optional<UpgradeResult>> callback) override;
    void GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> callback) override;
    void SendQuestUpdate(const std::string& kind, int level, int count, Callback<> callback) override;
    void CloseQuest(const std::string& kind, int level, Callback<std::optional<ResourceAmounts>> callback) override;
    std::optional<std::string> GetAccountID() const override;

private:
    /// Sends one attempt of a call to the inner client with the given answer.
    template <typename... R>
    using Send = std::function<void(Callback<R...>)>;
    /// Runs on success, before the caller hears of it (analytics).
    template <typename... R>
    using OnSuccess = std::function<void(const R&...)>;

    /// Runs one wrapped call (the answer types are named, never deduced from the lambdas).
    template <typename... R>
    void wrapped(bool silent, std::type_identity_t<Send<R...>> send, std::type_identity_t<Callback<R...>> callback,
                 std::type_identity_t<OnSuccess<R...>> onSuccess = {});
    /// One attempt of a wrapped call, under the call's request id.
    template <typename... R>
    void attempt(bool silent, std::string requestId, Send<R...> send, Callback<R...> callback,
                 OnSuccess<R...> onSuccess);

    std::unique_ptr<IBackendClient> _ownedClient;
    IBackendClient& _innerClient;
    brindle::Ref<LoadingSplashBehaviour> _loadingSplash;
    AnalyticsAdapter& _analyticsAdapter;
    const GameModelService& _gameModelService;
    /// Counts the saves of assignments, so that a repeat can tell that a later save overtook it.
    std::uint64_t _assignmentsSaves = 0;
    /// Expires with the client: repeats still waiting on the overlay then do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
