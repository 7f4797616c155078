/*
 * Relays shop requests to the backend and writes successful purchases into the player model. Each
 * call hands the backend a lambda holding the caller's callback; an error is logged, a good answer
 * is applied, and the callback runs last. A camp-shop purchase appends a record to the player's
 * lists, while a bundle purchase overwrites the resource totals; when the answer has content, both
 * send an event before calling back. Three of the four lambdas also hold this, so the manager must
 * still exist when their answers arrive.
 */
#include "progression/shop_manager.hpp"

#include "engine/core/log.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/entity_purchased_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "progression/backend/i_backend_client.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

// More than any maximum: the record's health is capped wherever it is applied.
constexpr int NEW_DEFENDER_HEALTH = 99999;

// One filter serves all three lists: known points to the BalanceService test to apply, and it is
// called on balance with each item's Kind. The items that pass keep their order.
void keepKnown(std::vector<SellingItemModel>& items, const BalanceService& balance,
               bool (BalanceService::*known)(const std::string&) const) {
    std::erase_if(items, [&](const SellingItemModel& item) { return !(balance.*known)(item.Kind); });
}

}  // namespace

ShopManager::ShopManager(IBackendClient& backendClient, GameModelService& gameModelService, EventService& eventService,
                         const BalanceService& balanceService)
    : _backendClient(backendClient),
      _gameModelService(gameModelService),
      _eventService(eventService),
      _balanceService(balanceService) {}

std::unique_ptr<ShopManager> ShopManager::Create(brindle::Container& container) {
    return std::make_unique<ShopManager>(container.Resolve<IBackendClient>(), container.Resolve<GameModelService>(),
                                         container.Resolve<EventService>(), container.Resolve<BalanceService>());
}

void ShopManager::Load(std::function<void(const Error&, std::optional<ShopContent>)> callback) {
    _backendClient.LoadShopContent([this, callback](const BackendError& error, std::optional<ShopContent> shop) {
        if (error) {
            brindle::Log::Error("Shop load error: " + *error);
            return callback("Shop load error: " + *error, std::nullopt);
        }
        // An answer without a catalogue (a script error on the backend) offers nothing.
        if (!shop) {
            brindle::Log::Warning("Shop load: the answer has no catalogue; the shop stays empty");
            shop.emplace();
        }
        // Filtering comes before the hand-over, so the caller does not receive an item whose kind
        // the balance has no data for.
        filterShop(*shop);
        callback(std::nullopt, std::move(shop));
    });
}

void ShopManager::ResourcesLoad(std::function<void(const Error&, std::optional<ResourcesShopContent>)> callback) {
    _backendClient.LoadResourcesShopContent(
        [callback](const BackendError& error, std::optional<ResourcesShopContent> shop) {
            if (error) {
                brindle::Log::Error("Shop load error: " + *error);
                return callback("Shop load error: " + *error, std::nullopt);
            }
            // A missing catalogue becomes an empty one, so a caller that gets no error always gets
            // a value in shop.
            if (!shop) shop.emplace();
            callback(std::nullopt, std::move(shop));
        });
}

void ShopManager::Purchase(std::shared_ptr<SellingItemModel> needItem, std::function<void(const Error&)> callback) {
    // The caller's own item goes to the backend, which writes the new item's id into it.
    _backendClient.Purchase(std::move(needItem),
                            [this, callback](const BackendError& error, std::shared_ptr<SellingItemModel> bought) {
                                if (error) {
                                    brindle::Log::Error("Shop purchase error: " + *error);
                                    return callback("Shop purchase error: " + *error);
                                }
                                // No error and no item: the caller is told of success, yet no
                                // record is added and no event is sent.
                                if (!bought) {
                                    brindle::Log::Warning("Shop purchase: the answer has no item; nothing was added");
                                    return callback(std::nullopt);
                                }
                                // The record goes in before the event, so a listener that looks at
                                // the player model finds the purchase there.
                                addRecord(*bought);
                                _eventService.SendMessage(EntityPurchasedEvent(bought->Kind));
                                callback(std::nullopt);
                            });
}

void ShopManager::ResourcesPurchase(const ResourcesShopItemModel& needItem,
                                    std::function<void(const Error&)> callback) {
    _backendClient.ResourcesPurchase(
        needItem, [this, callback](const BackendError& error, std::optional<ResourceAmounts> totals) {
            if (error) {
                brindle::Log::Error("Resources shop purchase error: " + *error);
                return callback("Resources shop purchase error: " + *error);
            }
            // Without totals there is nothing to write: the model stays as it was, no event goes
            // out and the caller still gets success.
            if (!totals) return callback(std::nullopt);
            PlayerPropertiesModel& properties = _gameModelService.PlayerModel.Properties;
            // A total the answer leaves out stays as it was.
            if (const int* gold = totals->Get("AU")) properties.Gold = *gold;
            if (const int* food = totals->Get("FD")) properties.Food = *food;
            if (const int* scrolls = totals->Get("SC")) properties.Scrolls = *scrolls;
            // The event takes all three values from the model, including those the answer left
            // out. With 50 food owned and an answer holding just AU = 120, it reports gold 120,
            // food 50 and the old scrolls.
            _eventService.SendMessage(UIMainResourcesChangeEvent(properties.Gold, properties.Food, properties.Scrolls));
            callback(std::nullopt);
        });
}

// Changes shop in place and returns the same object; an unknown item is dropped from its list
// without a log line.
ShopContent& ShopManager::filterShop(ShopContent& shop) const {
    keepKnown(shop.Defenders, _balanceService, &BalanceService::HasDefender);
    keepKnown(shop.Weapons, _balanceService, &BalanceService::HasWeapon);
    keepKnown(shop.Spells, _balanceService, &BalanceService::HasSpell);
    return shop;
}

// Catalog alone selects the list, and a name other than these three adds nothing. A defender also
// takes the backend's Id, which the weapon and spell records are not given here.
void ShopManager::addRecord(const SellingItemModel& item) {
    PlayerModel& player = _gameModelService.PlayerModel;
    if (item.Catalog == "Defenders") {
        DefenderPersistentModel record;
        record.Id = item.Id;
        record.Kind = item.Kind;
        record.Health = NEW_DEFENDER_HEALTH;
        record.UpgradeLevel = 1;
        player.Defenders.push_back(std::move(record));
    } else if (item.Catalog == "Weapons") {
        player.Weapons.push_back(WeaponPersistentModel{item.Kind, 1});
    } else if (item.Catalog == "Spells") {
        SpellPersistentModel record;
        record.Kind = item.Kind;
        const std::optional<SpellModel> model = _balanceService.GetSpellModel(item.Kind, 1);
        // A new spell starts fully charged: if MaxCount is 3 at level 1, Count becomes 3. Without
        // balance data for the kind it starts at 0.
        record.Count = model ? model->MaxCount : 0;
        record.UpgradeLevel = 1;
        player.Spells.push_back(std::move(record));
    }
}

}  // namespace brindlemark
