#pragma once

#include "engine/core/color.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/factories/i_model_holder.hpp"
#include "foundation/models/resources_shop_item_model.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class GameObject;
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class EventService;
class GameModelService;
class LocalizationService;
class SpriteCache;
class UIMainResourcesChangeEvent;

/// One bundle of the resources shop ("Shop\ResourcesShopCard"; its model is the ResourcesShopItemModel): what it
/// gives with its icon and what it costs, coloured by whether the player has the scrolls.
class ResourcesShopCardBehaviour : public brindle::Component, public brindle::IInjectable, public IModelHolder {
public:
    brindle::Ref<brindle::GameObject> Discount;
    brindle::Ref<brindle::Text> TitleText;
    brindle::Ref<brindle::Text> CountText;
    brindle::Ref<brindle::Text> CostText;
    brindle::Ref<brindle::Image> Icon;
    brindle::Ref<brindle::Image> CostScrollsImage;
    brindle::Ref<brindle::Image> GoldGlowImage;
    brindle::Ref<brindle::Image> VioletGlowImage;
    /// Sprite keys of the bundle icons; each key's last part is the bundle Id it shows.
    std::vector<std::string> Icons;
    brindle::Color NormalColor = brindle::Color::White();
    brindle::Color NotEnoughColor = brindle::Color::White();
    brindle::Ref<brindle::GameObject> LoadingPanel;
    brindle::Ref<brindle::Image> LoadingImage;

    ResourcesShopCardBehaviour();
    ~ResourcesShopCardBehaviour() override;

    /// Resolves the bus, the player model, the localisation and the sprite cache; subscribes the resource changes.
    void Inject(brindle::Container& container) override;
    void SetModel(const std::any& model) override;

    /// Only a price in scrolls can be paid here, and only with that many scrolls.
    bool EnoughResources() const;
    /// Asks the shop to buy the bundle.
    void HandleBuyButtonClick();
    void HideLoading();

    const std::optional<ResourcesShopItemModel>& Item() const { return _item; }

protected:
    void OnDestroy() override;

private:
    bool handleResourcesChanged(const UIMainResourcesChangeEvent& message);
    void refreshCost();

    EventService* _eventService = nullptr;
    GameModelService* _gameModelService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    SpriteCache* _spriteCache = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    std::optional<ResourcesShopItemModel> _item;
};

}  // namespace brindlemark
