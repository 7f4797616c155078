#pragma once

#include "engine/assets/text_resources.hpp"
#include "engine/net/backend_service_client.hpp"
#include "foundation/models/model_json.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlemark {

class AnalyticsAdapter;
class BalanceService;
class GameSwitches;

/// The backend client of normal play: device login with the title data, balance data from that title data, the
/// player's assignments as private user data, and everything else as cloud functions of one pinned script revision,
/// over our backend service's platform client (engine/net). Created and used only by the retrying client.
///
/// A failed call sends one analytics "Server critical error" and answers the operation's phrase ("Error during
/// ...: ") + the platform's report; nothing is repeated here. Transport failures (no answer, a time-out, a 5xx, 408
/// or 429 status) answer that text as it is; the service's refusals (any other error status) and answers that do
/// not fit their record answer it behind REFUSED_PREFIX, so that a retrying caller does not repeat them. A script
/// error inside a cloud function is logged, sent as "Server error" and answered as a success with whatever result
/// the function returned (usually none), except that a purchase without a result is a refusal for the caller.
/// Every call carries a request id: a fresh one, or the one set by `UseRequestId` for a repeat. Main thread only:
/// answers arrive in the HTTP client's poll.
class BackendClient final : public IBackendClient {
public:
    /// The balance version this build accepts.
    static constexpr int PROJECT_VERSION = 0;
    /// The user-data key of the saved assignments.
    static constexpr std::string_view ASSIGNMENTS_KEY = "Assignments";
    /// The start of the error texts of refusals and unreadable answers, before the operation's phrase.
    static constexpr std::string_view REFUSED_PREFIX = "Refused: ";

    /// Collaborators and settings.
    struct Options {
        /// The device's unique identifier: a secret, never logged.
        std::string DeviceId;
        /// Request logs: the login line and analytics event, and the statistics line of every cloud call.
        bool LogServerScriptCalls = false;
        /// Mission ids to ask for instead of the mission list (development); empty: the list.
        std::vector<std::string> TestMission;
        /// Real seconds since some fixed moment, for the call timings; a steady clock when empty.
        std::function<double()> RealSeconds;
    };

    /// Every reference must outlive the client. `gameManager` (may be null) gives `RequestsLogs` and `TestMission`
    /// when `options` leaves them to it (see `FromSwitches`).
    BackendClient(BalanceService& balanceService, AnalyticsAdapter& analyticsAdapter,
                  brindle::BackendServiceClient& platform, const brindle::TextResources& resources, Options options);
    /// The same, owning the platform client (which must not be null).
    BackendClient(BalanceService& balanceService, AnalyticsAdapter& analyticsAdapter,
                  std::unique_ptr<brindle::BackendServiceClient> platform, const brindle::TextResources& resources,
                  Options options);

    /// The options the scene's "GameManager" sets: its `RequestsLogs` and `TestMission` (off and none without one).
    static Options FromSwitches(const GameSwitches* gameManager, std::string deviceId);

    /// The script revision every cloud call asks for.
    const std::optional<int> SPECIFIC_REVISION = 774;

    void Login(Callback<> callback) override;
    void LoadBalanceData(Callback<std::optional<BalanceData>> callback) override;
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
    std::optional<std::string> GetAccountID() const override { return _playerId; }
    void UseRequestId(std::string id) override { _nextRequestId = std::move(id); }

private:
    /// What one cloud call answers: the function's result (null: none) and whether the function raised an error.
    using CloudDone = std::function<void(const BackendError& error, const Json& result, bool scriptError)>;

    void cloudCall(const std::string& function, std::optional<Json> parameter, std::string_view label,
                   std::string_view phrase, CloudDone done);
    /// Reads a function's result as T; on a fault reports a bad answer and gives the error text.
    template <typename T>
    std::optional<T> readResult(const Json& result, std::string_view label, std::string_view phrase,
                                BackendError& error);
    void writeServerLog(const std::string& function, const brindle::BackendCloudResult& result, double started);
    void reportFailure(std::string_view label, const std::string& report);
    /// The id the next request sends: the one set by `UseRequestId`, else a fresh one.
    std::string takeRequestId();
    double realSeconds() const;

    std::unique_ptr<brindle::BackendServiceClient> _ownedPlatform;
    BalanceService& _balanceService;
    AnalyticsAdapter& _analyticsAdapter;
    brindle::BackendServiceClient& _platform;
    const brindle::TextResources& _resources;
    Options _options;
    bool _logServerScriptCalls = false;
    std::optional<OrderedMap<std::string, std::string>> _titleData;
    std::optional<std::string> _playerId;
    std::string _nextRequestId;
};

}  // namespace brindlemark
