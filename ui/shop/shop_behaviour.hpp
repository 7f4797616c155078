#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/models/shop_content.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "foundation/util/game_timer.hpp"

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

class BalanceService;
class EventService;
class FlagButtonGroupBehaviour;
class GameModelService;
class ITimeService;
class LocalizationService;
class ShopCardBehaviour;
class ShopManager;
class UIBuyItemEvent;
class UiActiveFlagButtonChangedEvent;
class UiButtonPressedEvent;
class UiService;
class UiFactory;

/// The camp shop "Shop\Shop" (parameter ShopParams, or none for the defenders tab): offers of defenders, weapons
/// and spells the player does not own, one card each; a tap opens the offer's info window, whose buy button
/// comes back here as UIBuyItemEvent. A purchase shows the card's loading sign for at least
/// WAITING_FEEDBACK_TIME seconds of real time and takes effect at the later of that and the backend's answer;
/// meanwhile tabs, cards and both back buttons are locked.
class ShopBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    static constexpr const char* KEY = "Shop\\Shop";
    static constexpr const char* CARD_TEMPLATE = "Shop\\ShopCard";
    static constexpr int DEFENDERS_TAB_INDEX = 0;
    static constexpr int WEAPONS_TAB_INDEX = 1;
    static constexpr int MAGIC_TAB_INDEX = 2;
    /// Seconds of real time.
    static constexpr float WAITING_FEEDBACK_TIME = 1.3f;

    /// The card containers of the three tabs.
    std::vector<brindle::Ref<brindle::GameObject>> Catalogs;
    brindle::Ref<brindle::GameObject> ImportPanel;
    brindle::Ref<brindle::ScrollRect> ScrollCatalog;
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

    ShopBehaviour();
    ~ShopBehaviour() override;

    /// Resolves its services, subscribes the tab, card and buy messages, empties the description and hides the
    /// import panel.
    void Inject(brindle::Container& container) override;
    /// Closes the shop unless a purchase runs.
    void HandleBackButtonClick();

    int ShowingCatalogIndex() const { return _showingCatalogIndex; }
    bool PurchaseInProgress() const { return _purchaseInProgress; }

protected:
    void handleInitialize() override;
    void Start() override;
    void Update() override;
    void handleDestroy() override;

private:
    bool handleActiveFlagButtonChanged(const UiActiveFlagButtonChangedEvent& message);
    bool handleButtonPressed(const UiButtonPressedEvent& message);
    bool handleBuyItem(const UIBuyItemEvent& message);
    void showTab(int index);
    void handlePurchaseAnswer(const std::optional<std::string>& error);
    void completePurchase();
    void endWaiting();
    void writeTotals();

    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
    ShopManager* _shopManager = nullptr;
    const LocalizationService* _localizationService = nullptr;
    GameModelService* _gameModelService = nullptr;
    const ITimeService* _timeService = nullptr;
    const BalanceService* _balanceService = nullptr;
    UiFactory* _uiFactory = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    bool _contentLoaded = false;
    int _showingCatalogIndex = -1;
    std::shared_ptr<SellingItemModel> _buyingItem;
    brindle::Ref<ShopCardBehaviour> _buyingCard;
    bool _wasBuyedItem = false;
    std::optional<GameTimer> _waitingTimer;
    bool _purchaseInProgress = false;
    int _firstTabIndex = DEFENDERS_TAB_INDEX;
    /// Lets an answer that comes after the screen is gone find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
