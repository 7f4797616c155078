#pragma once

#include "engine/di/container.hpp"
#include "foundation/models/resources_shop_content.hpp"
#include "foundation/models/resources_shop_item_model.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/models/shop_content.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brindlemark {

class BalanceService;
class EventService;
class GameModelService;
class IBackendClient;

/// The game side of the camp shop and the resources shop: loads both catalogues and carries out purchases through
/// the backend, then brings the player model up to date. Prices are checked by the shop screens; the backend is
/// the authority on what the player can afford. Every failure is logged with its operation's prefix and handed to
/// the caller as that same text.
class ShopManager {
public:
    /// The error text of an answer: none on success.
    using Error = std::optional<std::string>;

    /// All four must outlive the manager.
    ShopManager(IBackendClient& backendClient, GameModelService& gameModelService, EventService& eventService,
                const BalanceService& balanceService);
    /// The container's factory.
    static std::unique_ptr<ShopManager> Create(brindle::Container& container);

    /// Loads the camp-shop catalogue without the items the balance does not know.
    void Load(std::function<void(const Error&, std::optional<ShopContent>)> callback);
    /// Loads the resources-shop catalogue.
    void ResourcesLoad(std::function<void(const Error&, std::optional<ResourcesShopContent>)> callback);
    /// Buys a camp-shop item; on success the player owns a new record of it and needItem itself carries the new
    /// item's `Id` from the backend (the item is shared with the backend call until it answers).
    void Purchase(std::shared_ptr<SellingItemModel> needItem, std::function<void(const Error&)> callback);
    /// Buys a bundle; on success the player's totals are those the backend answered.
    void ResourcesPurchase(const ResourcesShopItemModel& needItem, std::function<void(const Error&)> callback);

private:
    ShopContent& filterShop(ShopContent& shop) const;
    void addRecord(const SellingItemModel& item);

    IBackendClient& _backendClient;
    GameModelService& _gameModelService;
    EventService& _eventService;
    const BalanceService& _balanceService;
};

}  // namespace brindlemark
