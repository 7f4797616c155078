/*
 * Runs the camp shop: tabs of offers whose cards are built when a tab is first shown, and a
 * purchase that spans several frames. A card press opens an info screen; a separate buy message
 * starts the purchase, which locks the tabs and the back key, shows the card as loading and waits
 * for both the answer and a minimum time. Answer and timer can finish in either order, and
 * _waitingTimer, _wasBuyedItem and _buyingItem together record which has happened. A success
 * changes the local player model, and each outcome ends in endWaiting, which lifts the locks.
 */
#include "ui/shop/shop_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_active_flag_button_changed_event.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/events/ui_buy_item_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/shop_manager.hpp"
#include "ui/shop/shop_card_behaviour.hpp"
#include "ui/shop/shop_params.hpp"
#include "ui/tower_menu/tower_menu_defender_info_params.hpp"
#include "ui/tower_menu/tower_menu_spell_info_params.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"

#include <algorithm>

namespace brindlemark {

namespace {

// The two strings are localisation keys, not display text; the trigger is sent to the tutorial
// when the tab is shown.
struct TabTexts {
    const char* title;
    const char* description;
    ETutorialTrigger trigger;
};
// Row order is the tab order and must match the choices in showTab: 0 defenders, 1 weapons, 2
// spells.
constexpr TabTexts TABS[] = {
    {"shop-camp", "shop-hire-defender", ETutorialTrigger::CampMenuDefenderTab},
    {"shop-weapons", "shop-create-weapon", ETutorialTrigger::CampMenuWeaponTab},
    {"shop-druid", "shop-create-spell", ETutorialTrigger::CampMenuMagicTab},
};

void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}

// Gives a pointer into the live shop content, so that erasing through it really removes the offer.
// An unknown catalogue name gives null.
std::vector<SellingItemModel>* catalogue(ShopContent& content, const std::string& catalog) {
    if (catalog == "Defenders") return &content.Defenders;
    if (catalog == "Weapons") return &content.Weapons;
    if (catalog == "Spells") return &content.Spells;
    return nullptr;
}

}  // namespace

ShopBehaviour::ShopBehaviour() = default;
ShopBehaviour::~ShopBehaviour() = default;

void ShopBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _uiService = &container.Resolve<UiService>();
    _shopManager = &container.Resolve<ShopManager>();
    _localizationService = &container.Resolve<LocalizationService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _timeService = &container.Resolve<ITimeService>();
    _balanceService = &container.Resolve<BalanceService>();
    _uiFactory = &container.Resolve<UiFactory>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &ShopBehaviour::handleActiveFlagButtonChanged);
    _subscriptions->Subscribe(this, &ShopBehaviour::handleButtonPressed);
    _subscriptions->Subscribe(this, &ShopBehaviour::handleBuyItem);
    setText(Description, "");
    if (brindle::GameObject* import = ImportPanel.Get()) import->SetActive(false);
}

// The flag goes down first, so a purchase answer that comes later returns before it touches this
// object.
void ShopBehaviour::handleDestroy() {
    *_alive = false;
    _subscriptions.reset();
    // A purchase cut short by the screen's end must not leave the back key locked.
    if (_purchaseInProgress && _uiService) _uiService->BlockBackstack(false);
}

void ShopBehaviour::handleInitialize() {
    // When the screen is opened without shop parameters, the start tab keeps the value it already
    // had.
    if (const auto* params = std::any_cast<ShopParams>(&Parameter)) _firstTabIndex = params->Tab;
    // The tab bar lights the tab the shop opens at; left at its own start it would also switch the shop back to
    // the first tab when its first frame comes after the shop's.
    if (FlagButtonGroupBehaviour* group = FlagButtonGroup.Get()) group->SetStartTab(_firstTabIndex);
}

void ShopBehaviour::Start() {
    // Until this is set, tab messages are ignored, so the tab bar cannot switch the shop before
    // its requested first tab is shown.
    _contentLoaded = true;
    showTab(_firstTabIndex);
    writeTotals();
}

void ShopBehaviour::writeTotals() {
    const PlayerPropertiesModel& p = _gameModelService->PlayerModel.Properties;
    setText(Gold, std::to_string(p.Gold));
    setText(Food, std::to_string(p.Food));
    setText(Scrolls, std::to_string(p.Scrolls));
}

// Shows one container, hides the others and fills the chosen one if it has no children yet. An
// index outside Catalogs changes nothing. The container list may be longer than the three known
// tabs: a tab from index 3 on is shown without offers or new texts, and its tutorial trigger is
// None.
void ShopBehaviour::showTab(int index) {
    if (index < 0 || index >= static_cast<int>(Catalogs.size())) return;
    _showingCatalogIndex = index;
    for (int i = 0; i < static_cast<int>(Catalogs.size()); ++i) {
        if (brindle::GameObject* c = Catalogs[i].Get()) c->SetActive(i == index);
    }
    brindle::GameObject* container = Catalogs[index].Get();
    if (container) {
        if (brindle::ScrollRect* scroll = ScrollCatalog.Get())
            scroll->SetContent(container->GetComponent<brindle::RectTransform>());
        // A bought card is hidden, not removed, so a container that once had cards still counts as
        // filled and is not built again on the next visit.
        if (container->GetTransform().Children().empty() && index < 3) {
            const PlayerModel& player = _gameModelService->PlayerModel;
            const ShopContent& content = _gameModelService->ShopContent;
            const std::vector<SellingItemModel>& offers = index == 0   ? content.Defenders
                                                          : index == 1 ? content.Weapons
                                                                       : content.Spells;
            bool first = true;
            for (const SellingItemModel& offer : offers) {
                // Offers are matched to the player's items by Kind alone, so owning one item of a
                // kind, whatever its level, keeps that offer out.
                const bool owned = index == 0   ? std::any_of(player.Defenders.begin(), player.Defenders.end(),
                                                              [&](const auto& r) { return r.Kind == offer.Kind; })
                                   : index == 1 ? std::any_of(player.Weapons.begin(), player.Weapons.end(),
                                                              [&](const auto& r) { return r.Kind == offer.Kind; })
                                                : std::any_of(player.Spells.begin(), player.Spells.end(),
                                                              [&](const auto& r) { return r.Kind == offer.Kind; });
                if (owned) continue;
                brindle::GameObject* card = _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                                                   .Template(CARD_TEMPLATE)
                                                                   .Parent(container)
                                                                   .Model(offer)
                                                                   .Build());
                // The tutorial points at the first card by this name.
                if (card && first) card->SetName("CampDefenderSlot");
                // The flag falls only after a card was really made, so a failed creation passes
                // the name on to the next card.
                if (card) first = false;
            }
        }
    }
    if (index < 3) {
        setText(Title, _localizationService->Localize(TABS[index].title));
        setText(Description, _localizationService->Localize(TABS[index].description));
    }
    const ETutorialTrigger trigger = index < 3 ? TABS[index].trigger : ETutorialTrigger::None;
    // The message waits for the end of the frame, by which time the cards made above exist. The
    // lambda takes its values as parameters because those are kept in the coroutine's frame;
    // captures would live in the temporary lambda object, which is gone when the routine resumes.
    StartRoutine([](ShopBehaviour& self, ETutorialTrigger t) -> brindle::Routine {
        co_await brindle::WaitEndOfFrame();
        self._eventService->SendMessage(TutorialTriggerEvent(t));
    }(*this, trigger));
}

bool ShopBehaviour::handleActiveFlagButtonChanged(const UiActiveFlagButtonChangedEvent& message) {
    // Skips a message for the tab already showing, which also spares a second tutorial trigger,
    // and holds the tab still during a purchase.
    if (message.Index != _showingCatalogIndex && _contentLoaded && !_purchaseInProgress) showTab(message.Index);
    return true;
}

// A press does not buy: it opens the info screen of the offer's catalogue with the level 1 model,
// the offer and the pressed object. If the balance has no level 1 model for that kind, no screen
// opens. During a purchase presses are dropped.
bool ShopBehaviour::handleButtonPressed(const UiButtonPressedEvent& message) {
    if (message.Tag != "Item" || _purchaseInProgress) return true;
    const auto* offer = std::any_cast<SellingItemModel>(&message.Data);
    if (!offer) return true;
    if (offer->Catalog == "Defenders") {
        if (auto model = _balanceService->GetDefenderModel(offer->Kind, 1))
            _uiService->AddToBackstack("TowerMenu\\DefenderInfo",
                                       TowerMenuDefenderInfoParams(*model, std::nullopt, *offer, message.ButtonObject));
    } else if (offer->Catalog == "Weapons") {
        if (auto model = _balanceService->GetWeaponModel(offer->Kind, 1))
            _uiService->AddToBackstack("TowerMenu\\WeaponInfo",
                                       TowerMenuWeaponInfoParams(*model, std::nullopt, *offer, message.ButtonObject));
    } else if (offer->Catalog == "Spells") {
        if (auto model = _balanceService->GetSpellModel(offer->Kind, 1))
            _uiService->AddToBackstack("TowerMenu\\SpellInfo", TowerMenuSpellInfoParams(*model, std::nullopt, true,
                                                                                        *offer, message.ButtonObject));
    }
    return true;
}

bool ShopBehaviour::handleBuyItem(const UIBuyItemEvent& message) {
    brindle::GameObject* cardObject = message.Card.Get();
    ShopCardBehaviour* card = cardObject ? cardObject->GetComponent<ShopCardBehaviour>() : nullptr;
    // All conditions are tested again at the moment of buying, since the card's lock or the
    // player's resources may have changed while the info screen was open. The purchase test keeps
    // it to one at a time.
    if (!card || _purchaseInProgress || card->IsLocked() || !card->EnoughResources()) return true;
    // The purchase works on its own copy of the offer, so it does not depend on the message or on
    // the catalogue entry that is erased later.
    _buyingItem = std::make_shared<SellingItemModel>(message.Item);
    _buyingCard = card;
    // The waiting state comes first: the offline client answers inside the call.
    _wasBuyedItem = false;
    card->ShowLoading();
    _uiService->BlockBackstack(true);
    if (FlagButtonGroupBehaviour* group = FlagButtonGroup.Get()) group->SetClickability(false);
    _waitingTimer.emplace(*_timeService, WAITING_FEEDBACK_TIME, true);
    _purchaseInProgress = true;
    // A weak pointer to the screen's flag lets the callback detect both a deleted screen, where it
    // has expired, and one already torn down, where it reads false.
    std::weak_ptr<bool> alive = _alive;
    _shopManager->Purchase(_buyingItem, [this, alive](const ShopManager::Error& error) {
        if (alive.expired() || !*alive.lock()) return;
        handlePurchaseAnswer(error);
    });
    return true;
}

// While the timer still exists, a success is just noted and Update finishes it later. Once the
// timer has gone, the minimum wait is over and the purchase is completed here. An answer that
// comes when no purchase is running is ignored.
void ShopBehaviour::handlePurchaseAnswer(const std::optional<std::string>& error) {
    if (!_purchaseInProgress) return;
    if (!error && _buyingItem) {
        if (_waitingTimer) {
            _wasBuyedItem = true;
        } else {
            completePurchase();
            endWaiting();
        }
        return;
    }
    // Refused: nothing is paid and the card stays; the wait ends with its timer (or now, if it has run out).
    _buyingItem.reset();
    if (!_waitingTimer) endWaiting();
}

// Acts when the timer runs out, with three cases. After a noted success the purchase is completed
// and the wait ends. After a refusal _buyingItem is empty and just the wait ends. With no answer
// yet the item is still set, so the timer is dropped, the locks stay, and handlePurchaseAnswer
// finishes when the answer arrives.
void ShopBehaviour::Update() {
    if (!_purchaseInProgress || !_waitingTimer || !_waitingTimer->Update()) return;
    if (_wasBuyedItem && _buyingItem) {
        // The order matters: completePurchase needs _buyingItem and _buyingCard, and endWaiting
        // clears both.
        completePurchase();
        endWaiting();
        return;
    }
    _waitingTimer.reset();
    // An error answer came before the timer ran out: the wait ends now rather than never.
    if (!_buyingItem) endWaiting();
}

// Applies a confirmed purchase to the local data: removes the offer, reports quest progress for
// defenders and weapons, and subtracts the price. It requires _buyingItem to be set, which both
// callers check first.
void ShopBehaviour::completePurchase() {
    const SellingItemModel item = *_buyingItem;
    if (std::vector<SellingItemModel>* list = catalogue(_gameModelService->ShopContent, item.Catalog)) {
        const auto it = std::find_if(list->begin(), list->end(),
                                     [&](const SellingItemModel& offer) { return offer.Kind == item.Kind; });
        if (it != list->end()) list->erase(it);
    }
    if (item.Catalog == "Defenders") _eventService->SendMessage(QuestUpdateEvent("hire-defender", 1));
    if (item.Catalog == "Weapons") _eventService->SendMessage(QuestUpdateEvent("buy-weapon", 1));
    PlayerPropertiesModel& p = _gameModelService->PlayerModel.Properties;
    // A price may name several currencies, and each is paid separately. With 100 gold and a cost
    // of 30 AU, Gold becomes 70 and the message carries 70, the new total and not the difference;
    // the other two slots stay empty. The model is changed before sending, so listeners that read
    // it see the new value. Other codes are skipped.
    for (const auto& [code, amount] : item.Cost) {
        if (code == "AU") {
            p.Gold -= amount;
            _eventService->SendMessage(UIMainResourcesChangeEvent(p.Gold, std::nullopt, std::nullopt));
        } else if (code == "FD") {
            p.Food -= amount;
            _eventService->SendMessage(UIMainResourcesChangeEvent(std::nullopt, p.Food, std::nullopt));
        } else if (code == "SC") {
            p.Scrolls -= amount;
            _eventService->SendMessage(UIMainResourcesChangeEvent(std::nullopt, std::nullopt, p.Scrolls));
        }
    }
    writeTotals();
    _buyingItem.reset();
    _wasBuyedItem = false;
    // The card is hidden rather than destroyed, so endWaiting can still reach it to end its
    // loading state.
    if (ShopCardBehaviour* card = _buyingCard.Get()) card->GetGameObject().SetActive(false);
}

// The common end of a purchase, successful or refused. It undoes what handleBuyItem set up: timer,
// progress flag, tab lock, loading state and back-key lock. The flag is cleared before the final
// message goes out, so a listener finds the shop ready for another purchase.
void ShopBehaviour::endWaiting() {
    _waitingTimer.reset();
    _purchaseInProgress = false;
    _buyingItem.reset();
    if (FlagButtonGroupBehaviour* group = FlagButtonGroup.Get()) group->SetClickability(true);
    // The lock is lifted whether or not the card is still there.
    if (ShopCardBehaviour* card = _buyingCard.Get()) card->HideLoading();
    _uiService->BlockBackstack(false);
    _buyingCard = nullptr;
    _eventService->SendMessage(TutorialTriggerEvent(ETutorialTrigger::ShopStopWaitingBuyingItem));
}

void ShopBehaviour::HandleBackButtonClick() {
    if (_purchaseInProgress) return;
    // The service is fetched before the pop, because closing the screen may end this object and
    // its members must not be read afterwards. The town trigger is sent after the pop, when the
    // shop has left the back stack.
    EventService& events = *_eventService;
    _uiService->PopBackstack();
    events.SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
}

}  // namespace brindlemark
