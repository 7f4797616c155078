#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/resources_shop_item_model.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class GameObject;
class ScrollRect;
class Text;
}  // namespace brindle

namespace brindlemark {

class EventService;
class FlagButtonGroupBehaviour;
class GameModelService;
class LocalizationService;
class ResourcesShopCardBehaviour;
class ShopManager;
class UiButtonPressedEvent;
class UiFactory;
class UiService;

/// The resources shop "Shop\ResourcesShop": the bundles of the resources-shop catalogue, bought for scrolls. The
/// backend's answer carries the new totals (the network-wait overlay covers the screen meanwhile).
class ResourcesShopBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* KEY = "Shop\\ResourcesShop";
    static constexpr const char* CARD_TEMPLATE = "Shop\\ResourcesShopCard";
    static constexpr int RESOURCES_TAB_INDEX = 0;

    /// Element 0 holds the bundle cards.
    std::vector<brindle::Ref<brindle::GameObject>> Catalogs;
    brindle::Ref<brindle::GameObject> ImportPanel;
    brindle::Ref<brindle::ScrollRect> ScrollCatalog;
    /// Not driven.
    brindle::Ref<brindle::Text> Title;
    brindle::Ref<brindle::Text> Description;
    /// Not driven.
    brindle::Ref<brindle::Text> Import;
    brindle::Ref<brindle::Text> ImportTimer;
    brindle::Ref<brindle::Text> Gold;
    brindle::Ref<brindle::Text> Food;
    brindle::Ref<brindle::Text> Scrolls;
    /// Not driven.
    brindle::Ref<brindle::GameObject> WaitingFeedbackMarker;
    brindle::Ref<FlagButtonGroupBehaviour> FlagButtonGroup;

    ResourcesShopBehaviour();
    ~ResourcesShopBehaviour() override;

    /// Resolves its services, subscribes the card presses, empties the description and hides the import panel.
    void Inject(brindle::Container& container) override;
    void HandleBackButtonClick();

protected:
    void Start() override;
    void handleDestroy() override;

private:
    bool handleButtonPressed(const UiButtonPressedEvent& message);
    void handleAnswer(const std::optional<std::string>& error);
    void writeTotals();

    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
    ShopManager* _shopManager = nullptr;
    const LocalizationService* _localizationService = nullptr;
    GameModelService* _gameModelService = nullptr;
    UiFactory* _uiFactory = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    int _showingCatalogIndex = -1;
    std::optional<ResourcesShopItemModel> _buyingItem;
    brindle::Ref<ResourcesShopCardBehaviour> _buyingCard;
    /// Lets an answer that comes after the screen is gone find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
