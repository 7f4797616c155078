/*
 * Plays the backend for tests that choose when and in what order answers arrive. Record syncs,
 * heals and upgrades are stored with their arguments and callback, and nothing more happens until
 * the test invokes the stored Answer. The other requests call back with an error before they
 * return, so a manager that makes one gets a failure at once and is not left waiting.
 */
#pragma once

#include "progression/backend/i_backend_client.hpp"

#include <optional>
#include <string>
#include <vector>

namespace brindlemark {

/// A backend whose answers the test gives by hand, in any order: each call is kept with its callback until the
/// test answers it. Calls the managers never make answer at once with an error.
class ScriptedBackendClient : public IBackendClient {
public:
    using Records = std::vector<DefenderPersistentModel>;

    // Sent keeps a copy of the records as they were at the call, so later changes to the player do
    // not show in it. It is nullopt when the caller passed none.
    struct SyncCall {
        std::optional<Records> Sent;
        Callback<std::optional<Records>> Answer;
    };
    struct HealCall {
        std::string Kind;  // empty for all defenders
        std::string Id;
        Callback<std::optional<BuyDefenderHealResult>> Answer;
    };
    struct UpgradeCall {
        std::string Kind;
        std::string Catalog;
        Callback<std::optional<UpgradeResult>> Answer;
    };

    // Entries are not removed here when they are answered, so size and index follow the order of
    // the calls. An Answer may make the manager call again, and that push_back can move the
    // entries: no reference into a list holds across it.
    std::vector<SyncCall> Syncs;
    std::vector<HealCall> Heals;
    std::vector<UpgradeCall> Upgrades;

    void UpdateDefendersPersistents(const std::optional<Records>& clientPersistents,
                                    Callback<std::optional<Records>> callback) override {
        Syncs.push_back({clientPersistents, std::move(callback)});
    }
    void BuyDefenderHeal(const std::string& kind, const std::string& id,
                         Callback<std::optional<BuyDefenderHealResult>> callback) override {
        Heals.push_back({kind, id, std::move(callback)});
    }
    void BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> callback) override {
        // Both strings are empty, which tells this call from the heal of one defender in the same
        // list.
        Heals.push_back({"", "", std::move(callback)});
    }
    void Upgrade(const std::string& kind, const std::string& catalog,
                 Callback<std::optional<UpgradeResult>> callback) override {
        Upgrades.push_back({kind, catalog, std::move(callback)});
    }

    void Login(Callback<> callback) override { callback(unused()); }
    // The {} is an empty optional: the callback gets the error and no result.
    void LoadBalanceData(Callback<std::optional<BalanceData>> callback) override { callback(unused(), {}); }
    void SaveAssignments(const PlayerModel&, Callback<> callback) override { callback(unused()); }
    void LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) override { callback(unused(), {}); }
    void SaveTutorial(const TutorialData&, Callback<> callback) override { callback(unused()); }
    void ResetReadonlyPlayerData(Callback<> callback) override { callback(unused()); }
    void GetMissions(Callback<std::optional<MissionsData>> callback) override { callback(unused(), {}); }
    void LoadShopContent(Callback<std::optional<ShopContent>> callback) override { callback(unused(), {}); }
    void LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> callback) override {
        callback(unused(), {});
    }
    void Purchase(std::shared_ptr<SellingItemModel> item,
                  Callback<std::shared_ptr<SellingItemModel>> callback) override {
        // The item goes back along with the error, so the callback can still tell which purchase
        // failed.
        callback(unused(), item);
    }
    void ResourcesPurchase(const ResourcesShopItemModel&, Callback<std::optional<ResourceAmounts>> callback) override {
        callback(unused(), {});
    }
    void UpgradeTower(Callback<bool> callback) override { callback(unused(), false); }
    void FinishBattle(Callback<std::optional<FinishBattleResult>> callback, bool, int, int) override {
        callback(unused(), {});
    }
    void UpdateSpellsPersistents(const std::optional<std::vector<SpellPersistentModel>>&,
                                 Callback<std::optional<std::vector<SpellPersistentModel>>> callback) override {
        callback(unused(), {});
    }
    void BuySpellCharge(const std::string&, Callback<std::optional<BuySpellChargeResult>> callback) override {
        callback(unused(), {});
    }
    void GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> callback) override {
        callback(unused(), {});
    }
    void SendQuestUpdate(const std::string&, int, int, Callback<> callback) override { callback(unused()); }
    void CloseQuest(const std::string&, int, Callback<std::optional<ResourceAmounts>> callback) override {
        callback(unused(), {});
    }
    // The id is present but empty, which is not the same as nullopt to a caller that tests the
    // optional.
    std::optional<std::string> GetAccountID() const override { return std::string(); }

private:
    // One text for all these requests, so a logged error shows that the test reached a call it had
    // not planned for.
    static BackendError unused() { return std::string("not played by this backend"); }
};

}  // namespace brindlemark
