#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/enums/e_entity_type.hpp"
#include "foundation/models/selling_item_model.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace brindlemark {

class EventService;
class GameModelService;
class InfoBuyButtonBehaviour;
class InfoPriceTagBehaviour;
class SoundManager;
class UiService;

/// What the defender, weapon and spell info windows share: shop mode with its buy button and price tag, the buy
/// path and the back button that reports the visited item.
class InfoWindowBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    /// Shown only in shop mode.
    brindle::Ref<InfoBuyButtonBehaviour> BuyButton;
    /// The offer's price; shown only in shop mode.
    brindle::Ref<InfoPriceTagBehaviour> PriceTag;

    /// Resolves UiService, EventService and GameModelService, and SoundManager when the scene has one.
    void Inject(brindle::Container& container) override;

protected:
    /// Shop mode for an offer (buy button with the player's means, price tag shown, upgrade button hidden by the
    /// window); without one the buy button and the price tag are hidden.
    void buyButtonInitialize(const std::optional<SellingItemModel>& sellingItem,
                             brindle::Ref<brindle::GameObject> card);
    /// The buy button: flashes "not enough" when the player cannot pay, else closes with result and asks the shop
    /// to buy the offer.
    void pressBuyButton(std::any result);
    /// The back button: closes with result and reports the item as visited (inside the shop when the buy button
    /// shows); beforeVisit, when given, runs between the two.
    void closeVisited(EEntityType type, const std::string& kind, std::any result,
                      const std::function<void()>& beforeVisit = {});
    void playSound(const char* key);
    static void show(const brindle::Ref<brindle::GameObject>& object, bool shown);

    UiService* _uiService = nullptr;
    EventService* _eventService = nullptr;
    GameModelService* _gameModelService = nullptr;
    SoundManager* _soundManager = nullptr;

private:
    std::optional<SellingItemModel> _sellingItem;
    brindle::Ref<brindle::GameObject> _card;
};

}  // namespace brindlemark
