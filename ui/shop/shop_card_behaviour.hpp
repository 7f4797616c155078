#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/selling_item_model.hpp"

#include <memory>
#include <optional>

namespace brindle {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace brindle

namespace brindlemark {

class EventService;
class GameModelService;
class IShopCardContent;
class LocalizationService;
class RemindersBehaviour;
class SoundManager;
class UIMainResourcesChangeEvent;
class UiFactory;
class VisitedEntityEvent;

/// One offer of the camp shop ("Shop\ShopCard"; its model is the SellingItemModel): the content panel of its
/// kind, the price row, the lock below the offer's castle level and the loading sign while it is bought.
class ShopCardBehaviour : public brindle::Component, public brindle::IInjectable, public IModelHolder {
public:
    static constexpr const char* RESOURCE_TEMPLATE = "Shop\\ShopResource";
    /// Turn of the loading sign, degrees per second of real time.
    static constexpr float LOADING_SPEED = 70.0f;

    brindle::Ref<brindle::GameObject> CommonQualityStroke;
    brindle::Ref<brindle::GameObject> GoodQualityStroke;
    brindle::Ref<brindle::GameObject> InfoButton;
    /// The new-offer mark.
    brindle::Ref<brindle::GameObject> NewReminder;
    brindle::Ref<brindle::GameObject> DesctiptionPanel;
    /// Parent of the content panel.
    brindle::Ref<brindle::GameObject> ContentPanel;
    brindle::Ref<brindle::GameObject> Discount;
    /// Holds the price under the description.
    brindle::Ref<brindle::GameObject> PriceDescContainer;
    /// The price row.
    brindle::Ref<brindle::GameObject> PricePanel;
    /// Parent of the price widgets.
    brindle::Ref<brindle::GameObject> PriceHorizontalLayout;
    /// Not driven.
    brindle::Ref<brindle::GameObject> PurchasePanel;
    brindle::Ref<brindle::GameObject> PricePurchaseContainer;
    brindle::Ref<brindle::GameObject> PurchaseProofPanel;
    brindle::Ref<brindle::GameObject> ProofGlow;
    brindle::Ref<brindle::Text> ProofText;
    brindle::Ref<brindle::GameObject> NotEnoughPanel;
    brindle::Ref<brindle::GameObject> LoadingPanel;
    brindle::Ref<brindle::Image> LoadingImage;
    brindle::Ref<brindle::GameObject> LockPanel;
    brindle::Ref<brindle::Text> UnlockLevelText;

    ShopCardBehaviour();
    ~ShopCardBehaviour() override;

    /// Resolves the bus, the player model, the localisation, the UI factory and the sound manager (when the scene
    /// has one); subscribes the resource changes and the visited items.
    void Inject(brindle::Container& container) override;
    /// Takes the offer and builds the card.
    void SetModel(const std::any& model) override;

    /// The card itself was tapped: asks the shop to open the offer.
    void HandleBuyButtonClick();
    /// The info button (hidden; nobody handles its tag).
    void HandleInfoButtonClick();

    bool IsLocked() const;
    /// The player has the offer's whole cost.
    bool EnoughResources() const;
    /// The loading sign instead of the description, the content and the price.
    void ShowLoading();
    void HideLoading();

    const std::optional<SellingItemModel>& Item() const { return _item; }
    /// The content panel; none before SetModel or when its template is missing.
    IShopCardContent* Content() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool handleResourcesChanged(const UIMainResourcesChangeEvent& message);
    bool handleVisited(const VisitedEntityEvent& message);
    void buildPrice();
    void publishPress(const char* tag);

    EventService* _eventService = nullptr;
    GameModelService* _gameModelService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    UiFactory* _uiFactory = nullptr;
    SoundManager* _soundManager = nullptr;
    // The town's reminders, which know the offers the player has looked at; none: no new-offer mark.
    const RemindersBehaviour* _remindersBehaviour = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    std::optional<SellingItemModel> _item;
    brindle::Ref<brindle::GameObject> _content;
};

}  // namespace brindlemark
