#pragma once

#include "engine/assets/text_resources.hpp"
#include "engine/di/container.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace brindlemark {

/// The backend of development builds: no network and no account. Every operation answers before it returns,
/// from built-in resources under "TestGameModel/" and "Balance/" or with fixed values; nothing sent to it is kept,
/// so every start begins from the same built-in player. The resources are read anew on every call.
///
/// A built-in player, mission or shop resource that cannot be read answers the operation with an error that names
/// the resource and the place of the fault, instead of a half-filled result. Balance records that do not fit are
/// logged and left out one by one.
class OfflineBackendClient final : public IBackendClient {
public:
    /// `resources` must outlive the client.
    explicit OfflineBackendClient(const brindle::TextResources& resources) : resources(resources) {}
    /// The container's factory: reads the built-in resources it holds.
    static std::unique_ptr<OfflineBackendClient> Create(brindle::Container& container);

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
    std::optional<std::string> GetAccountID() const override { return std::string(); }

private:
    /// Reads one built-in resource as T; on a fault fills `error` (naming the resource and place) and logs it.
    template <typename T>
    std::optional<T> load(std::string_view resource, BackendError& error) const;

    const brindle::TextResources& resources;
};

}  // namespace brindlemark
