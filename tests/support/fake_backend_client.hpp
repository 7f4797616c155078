/*
 * Stands in for the game's backend, so tests can script its answers and check which operations
 * were asked for. A call raises its count and then goes either to the test's handler or to a
 * built-in answer, which runs the callback before the method returns. A handler receives the
 * callback itself, so it can answer at once, answer with an error, or keep the callback and answer
 * later. Callbacks take an error first, absent on success, and then the result if the operation
 * has one.
 */
#pragma once

#include "progression/backend/i_backend_client.hpp"

#include <map>

namespace brindlemark {

/// A backend for tests. Each operation calls the handler of the same name when a test set one; otherwise it
/// answers at once with success and an absent result (like the offline client's "no change"). `Calls` counts
/// every operation by name.
class FakeBackendClient : public IBackendClient {
public:
    // The handlers start empty, which selects the built-in answer. A handler that is set takes
    // over the answer completely: unless it runs the callback, the caller gets none.
    std::function<void(Callback<std::optional<MissionsData>>)> OnGetMissions;
    // The arguments are won, mission id, power and then the callback, while FinishBattle itself
    // takes its callback first.
    std::function<void(bool, int, int, Callback<std::optional<FinishBattleResult>>)> OnFinishBattle;
    std::function<void(Callback<std::optional<ShopContent>>)> OnLoadShopContent;
    std::function<void(Callback<std::optional<ResourcesShopContent>>)> OnLoadResourcesShopContent;
    std::function<void(std::shared_ptr<SellingItemModel>, Callback<std::shared_ptr<SellingItemModel>>)> OnPurchase;
    std::function<void(const ResourcesShopItemModel&, Callback<std::optional<ResourceAmounts>>)> OnResourcesPurchase;
    std::function<void(const std::optional<std::vector<DefenderPersistentModel>>&,
                       Callback<std::optional<std::vector<DefenderPersistentModel>>>)>
        OnUpdateDefendersPersistents;
    std::function<void(const std::string&, const std::string&, Callback<std::optional<BuyDefenderHealResult>>)>
        OnBuyDefenderHeal;
    std::function<void(Callback<std::optional<BuyDefenderHealResult>>)> OnBuyAllDefendersHeal;
    std::function<void(const std::string&, const std::string&, Callback<std::optional<UpgradeResult>>)> OnUpgrade;
    std::function<void(const std::optional<std::vector<SpellPersistentModel>>&,
                       Callback<std::optional<std::vector<SpellPersistentModel>>>)>
        OnUpdateSpellsPersistents;
    std::function<void(const std::string&, Callback<std::optional<BuySpellChargeResult>>)> OnBuySpellCharge;
    std::function<void(Callback<std::optional<std::vector<QuestPersistentModel>>>)> OnGetQuestsPersistents;
    std::function<void(const std::string&, int, int, Callback<>)> OnSendQuestUpdate;
    std::function<void(const std::string&, int, Callback<std::optional<ResourceAmounts>>)> OnCloseQuest;
    std::function<void(const TutorialData&, Callback<>)> OnSaveTutorial;
    std::function<void(const PlayerModel&, Callback<>)> OnSaveAssignments;

    // Reading an operation that was not called with [] gives 0 and also adds an entry for it, so a
    // test that compares the whole map should look names up with find or count instead.
    std::map<std::string, int> Calls;

    // There is no handler for this operation; it succeeds at once, and a test can follow it only
    // through its count.
    void Login(Callback<> callback) override { done("Login", callback); }
    void LoadBalanceData(Callback<std::optional<BalanceData>> callback) override {
        absent("LoadBalanceData", callback);
    }
    void SaveAssignments(const PlayerModel& model, Callback<> callback) override {
        // The helper does its own counting, so the early return comes before the increment below;
        // counting ahead of this check would count an unhandled call twice.
        if (!OnSaveAssignments) return done("SaveAssignments", callback);
        ++Calls["SaveAssignments"];
        OnSaveAssignments(model, callback);
    }
    void LoadPlayerModel(Callback<std::optional<LoadPlayerModelResult>> callback) override {
        absent("LoadPlayerModel", callback);
    }
    void SaveTutorial(const TutorialData& data, Callback<> callback) override {
        // The count goes up before the handler or callback runs, so code called from there already
        // sees this call included.
        ++Calls["SaveTutorial"];
        OnSaveTutorial ? OnSaveTutorial(data, callback) : callback(std::nullopt);
    }
    void ResetReadonlyPlayerData(Callback<> callback) override { done("ResetReadonlyPlayerData", callback); }
    void GetMissions(Callback<std::optional<MissionsData>> callback) override {
        // With no handler the answer is a success without missions, counted inside absent.
        if (!OnGetMissions) return absent("GetMissions", callback);
        ++Calls["GetMissions"];
        OnGetMissions(callback);
    }
    void LoadShopContent(Callback<std::optional<ShopContent>> callback) override {
        ++Calls["LoadShopContent"];
        OnLoadShopContent ? OnLoadShopContent(callback) : callback(std::nullopt, std::nullopt);
    }
    void LoadResourcesShopContent(Callback<std::optional<ResourcesShopContent>> callback) override {
        ++Calls["LoadResourcesShopContent"];
        OnLoadResourcesShopContent ? OnLoadResourcesShopContent(callback) : callback(std::nullopt, std::nullopt);
    }
    void Purchase(std::shared_ptr<SellingItemModel> item,
                  Callback<std::shared_ptr<SellingItemModel>> callback) override {
        ++Calls["Purchase"];
        // Both branches move the item, but just one of them is evaluated. Without a handler the
        // caller gets back the very item it passed in, as if the purchase went through, and not an
        // empty pointer.
        OnPurchase ? OnPurchase(std::move(item), callback) : callback(std::nullopt, std::move(item));
    }
    void ResourcesPurchase(const ResourcesShopItemModel& item,
                           Callback<std::optional<ResourceAmounts>> callback) override {
        ++Calls["ResourcesPurchase"];
        OnResourcesPurchase ? OnResourcesPurchase(item, callback) : callback(std::nullopt, std::nullopt);
    }
    void UpgradeTower(Callback<bool> callback) override {
        ++Calls["UpgradeTower"];
        // There is no handler here: the answer is a success with the result true.
        callback(std::nullopt, true);
    }
    void FinishBattle(Callback<std::optional<FinishBattleResult>> callback, bool won, int missionId,
                      int power) override {
        if (!OnFinishBattle) return absent("FinishBattle", callback);
        ++Calls["FinishBattle"];
        // The callback moves from first to last place here, to match the handler's signature.
        OnFinishBattle(won, missionId, power, callback);
    }
    void UpdateSpellsPersistents(const std::optional<std::vector<SpellPersistentModel>>& records,
                                 Callback<std::optional<std::vector<SpellPersistentModel>>> callback) override {
        ++Calls["UpdateSpellsPersistents"];
        // Without a handler the records that were sent come back as the result, so the caller sees
        // its own list confirmed; an absent list comes back absent.
        OnUpdateSpellsPersistents ? OnUpdateSpellsPersistents(records, callback) : callback(std::nullopt, records);
    }
    void BuySpellCharge(const std::string& kind, Callback<std::optional<BuySpellChargeResult>> callback) override {
        if (!OnBuySpellCharge) return absent("BuySpellCharge", callback);
        ++Calls["BuySpellCharge"];
        OnBuySpellCharge(kind, callback);
    }
    void UpdateDefendersPersistents(const std::optional<std::vector<DefenderPersistentModel>>& records,
                                    Callback<std::optional<std::vector<DefenderPersistentModel>>> callback) override {
        ++Calls["UpdateDefendersPersistents"];
        // As with the spells, the sent records are echoed when no handler is set, so three
        // defenders sent are three defenders returned.
        OnUpdateDefendersPersistents ? OnUpdateDefendersPersistents(records, callback)
                                     : callback(std::nullopt, records);
    }
    void BuyDefenderHeal(const std::string& kind, const std::string& id,
                         Callback<std::optional<BuyDefenderHealResult>> callback) override {
        ++Calls["BuyDefenderHeal"];
        // The built-in answer reports success but carries no heal result, so a test that needs a
        // healed defender has to set the handler.
        OnBuyDefenderHeal ? OnBuyDefenderHeal(kind, id, callback) : callback(std::nullopt, std::nullopt);
    }
    void BuyAllDefendersHeal(Callback<std::optional<BuyDefenderHealResult>> callback) override {
        ++Calls["BuyAllDefendersHeal"];
        OnBuyAllDefendersHeal ? OnBuyAllDefendersHeal(callback) : callback(std::nullopt, std::nullopt);
    }
    void Upgrade(const std::string& kind, const std::string& catalog,
                 Callback<std::optional<UpgradeResult>> callback) override {
        ++Calls["Upgrade"];
        OnUpgrade ? OnUpgrade(kind, catalog, callback) : callback(std::nullopt, std::nullopt);
    }
    void GetQuestsPersistents(Callback<std::optional<std::vector<QuestPersistentModel>>> callback) override {
        ++Calls["GetQuestsPersistents"];
        OnGetQuestsPersistents ? OnGetQuestsPersistents(callback) : callback(std::nullopt, std::nullopt);
    }
    void SendQuestUpdate(const std::string& kind, int level, int count, Callback<> callback) override {
        ++Calls["SendQuestUpdate"];
        // This callback has no result, so the built-in answer is the absent error alone.
        OnSendQuestUpdate ? OnSendQuestUpdate(kind, level, count, callback) : callback(std::nullopt);
    }
    void CloseQuest(const std::string& kind, int level, Callback<std::optional<ResourceAmounts>> callback) override {
        ++Calls["CloseQuest"];
        OnCloseQuest ? OnCloseQuest(kind, level, callback) : callback(std::nullopt, std::nullopt);
    }
    // Answers from the field without a callback and leaves Calls untouched; until a test sets
    // AccountId there is no account.
    std::optional<std::string> GetAccountID() const override { return AccountId; }
    /// What GetAccountID answers.
    std::optional<std::string> AccountId;

private:
    // The built-in answer for operations whose callback carries no result. It counts the call
    // itself, so a method that uses it must not count as well.
    void done(const char* name, const Callback<>& callback) {
        ++Calls[name];
        callback(std::nullopt);
    }
    // The built-in answer for operations with an optional result: no error and no value. T is
    // deduced from the callback, so callers need not name the result type, and the call is counted
    // here as in done.
    template <typename T>
    void absent(const char* name, const Callback<std::optional<T>>& callback) {
        ++Calls[name];
        callback(std::nullopt, std::nullopt);
    }
};

}  // namespace brindlemark
