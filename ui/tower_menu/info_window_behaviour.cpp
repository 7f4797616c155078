/*
 * Runs the buying and closing steps that the info windows share, holding one optional offer and
 * the card object that goes with it. buyButtonInitialize stores both and sets up the shop widgets;
 * pressBuyButton reads them later, so it does nothing more than play its sound until an offer is
 * set. Both ways of closing build their event first, then pop the window, then send the event.
 * Inject has to run before any of this, because the services it resolves are used without a null
 * check.
 */
#include "ui/tower_menu/info_window_behaviour.hpp"

#include "engine/di/container.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_buy_item_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/util/shop_util.hpp"
#include "ui/widgets/info_buy_button_behaviour.hpp"
#include "ui/widgets/info_price_tag_behaviour.hpp"

#include <utility>

namespace brindlemark {

void InfoWindowBehaviour::Inject(brindle::Container& container) {
    _uiService = &container.Resolve<UiService>();
    _eventService = &container.Resolve<EventService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _soundManager = container.TryResolve<SoundManager>();
}

void InfoWindowBehaviour::show(const brindle::Ref<brindle::GameObject>& object, bool shown) {
    if (brindle::GameObject* o = object.Get()) o->SetActive(shown);
}

void InfoWindowBehaviour::playSound(const char* key) {
    if (_soundManager) _soundManager->SoundPlayByType(key);
}

void InfoWindowBehaviour::buyButtonInitialize(const std::optional<SellingItemModel>& sellingItem,
                                              brindle::Ref<brindle::GameObject> card) {
    _sellingItem = sellingItem;
    _card = std::move(card);
    InfoBuyButtonBehaviour* buy = BuyButton.Get();
    // Without an offer the window leaves shop mode, and pressBuyButton later stops at its own test
    // of _sellingItem.
    if (!_sellingItem) {
        if (buy) buy->GetGameObject().SetActive(false);
        if (InfoPriceTagBehaviour* tag = PriceTag.Get()) tag->GetGameObject().SetActive(false);
        return;
    }
    if (buy) {
        buy->GetGameObject().SetActive(true);
        buy->SetState(ShopUtil::EnoughResources(_sellingItem->Cost, _gameModelService->PlayerModel.Properties));
    }
    if (InfoPriceTagBehaviour* tag = PriceTag.Get()) {
        tag->GetGameObject().SetActive(true);
        tag->ShowPrice(_sellingItem->Cost, _gameModelService->PlayerModel.Properties);
    }
}

void InfoWindowBehaviour::pressBuyButton(std::any result) {
    playSound("Button_4");
    InfoBuyButtonBehaviour* buy = BuyButton.Get();
    if (!buy || !_sellingItem) return;
    // A player who cannot pay keeps the window open, and result goes unused.
    if (!buy->IsCanBuy()) {
        buy->ShowEnoughPanel();
        return;
    }
    // Popping destroys this window: what the message needs is taken first.
    UIBuyItemEvent message(*_sellingItem, _card);
    EventService& events = *_eventService;
    _uiService->PopBackstack(std::move(result));
    events.SendMessage(message);
}

void InfoWindowBehaviour::closeVisited(EEntityType type, const std::string& kind, std::any result,
                                       const std::function<void()>& beforeVisit) {
    // Read before the pop, while the button still exists. buyButtonInitialize switches its active
    // flag, so the flag tells shop mode; a window without a button counts as outside the shop.
    const InfoBuyButtonBehaviour* buy = BuyButton.Get();
    VisitedEntityEvent message(type, buy && buy->GetGameObject().ActiveSelf(), kind);
    EventService& events = *_eventService;
    _uiService->PopBackstack(std::move(result));
    if (beforeVisit) beforeVisit();
    events.SendMessage(message);
}

}  // namespace brindlemark
