/*
 * Builds one offer card from a SellingItemModel and keeps it current while it is shown. Inject has
 * to run before SetModel, because building the card uses the factory, the localisation and the
 * player model resolved there. SetModel stores a copy of the offer, and the price row, the presses
 * and the queries all work from that copy. Bus messages later rebuild the price row or hide the
 * new-offer mark. A press changes nothing on the card: it only goes out on the bus with the card
 * and its offer, and the loading sign waits for a caller to switch it.
 */
#include "ui/shop/shop_card_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "foundation/util/shop_util.hpp"
#include "ui/shop/i_shop_card_content.hpp"
#include "ui/shop/shop_resource_behaviour.hpp"
#include "ui/town/reminders_behaviour.hpp"
#include "ui/widgets/widget_util.hpp"

namespace brindlemark {

ShopCardBehaviour::ShopCardBehaviour() = default;
ShopCardBehaviour::~ShopCardBehaviour() = default;

void ShopCardBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _uiFactory = &container.Resolve<UiFactory>();
    // Unlike the references above, these two may be null, so each use tests the pointer first.
    _soundManager = container.TryResolve<SoundManager>();
    _remindersBehaviour = container.TryResolve<RemindersBehaviour>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &ShopCardBehaviour::handleResourcesChanged);
    _subscriptions->Subscribe(this, &ShopCardBehaviour::handleVisited);
}

// Lets go of the holder at the destroy callback, ahead of the C++ destructor. Resetting an empty
// pointer does nothing, so a card that was never injected passes through here too.
void ShopCardBehaviour::OnDestroy() { _subscriptions.reset(); }

// Looks the interface up through the reference on each call instead of keeping a raw pointer. The
// result is not owned by the caller and has to be tested for null.
IShopCardContent* ShopCardBehaviour::Content() const {
    const brindle::GameObject* content = _content.Get();
    return content ? content->GetComponent<IShopCardContent>() : nullptr;
}

void ShopCardBehaviour::SetModel(const std::any& model) {
    // The pointer form of any_cast gives null for an empty or differently typed model instead of
    // throwing; the card then stays as it was.
    const auto* item = std::any_cast<SellingItemModel>(&model);
    if (!item) return;
    _item = *item;
    for (const auto* hidden :
         {&DesctiptionPanel, &PurchaseProofPanel, &LockPanel, &NewReminder, &NotEnoughPanel, &LoadingPanel})
        WidgetUtil::SetActive(*hidden, false);
    // Has to follow the loop, which hides this panel along with the others.
    WidgetUtil::SetActive(DesctiptionPanel, true);
    WidgetUtil::SetActive(Discount, false);
    WidgetUtil::SetActive(InfoButton, false);

    if (brindle::Text* proof = ProofText.Get())
        proof->SetText(
            _localizationService->Localize(_item->Catalog == "Defenders" ? "shop-buy-hire" : "shop-buy-create"));
    // The catalogue name must match exactly. Any other name leaves null, and the card is then
    // built without a content panel; the price and the lock below still work, since they allow for
    // a null panel.
    const char* content = _item->Catalog == "Defenders" ? "Shop\\ShopDefender"
                          : _item->Catalog == "Weapons" ? "Shop\\ShopWeapon"
                          : _item->Catalog == "Spells"  ? "Shop\\ShopSpell"
                                                        : nullptr;
    if (content && ContentPanel.Get()) {
        _content = _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                          .Template(content)
                                          .Parent(ContentPanel.Get())
                                          .AtPosition({0, 0, 0})
                                          .Model(*_item)
                                          .Build());
    }
    IShopCardContent* panel = Content();
    // Only Good switches the strokes; for another quality they stay as they were.
    if (panel && panel->GetQuality() == EQuality::Good) {
        WidgetUtil::SetActive(GoodQualityStroke, true);
        WidgetUtil::SetActive(CommonQualityStroke, false);
    }

    buildPrice();

    // The comparison is strict: with an unlock level of 5, a player at level 4 sees the lock and
    // one at level 5 does not. This block comes after the quality strokes because it turns both
    // off; run earlier, it would let a Good offer light its stroke again on a locked card.
    if (_gameModelService->PlayerModel.Properties.Level < _item->UnlockLevel) {
        WidgetUtil::SetActive(LockPanel, true);
        WidgetUtil::SetActive(PriceDescContainer, false);
        WidgetUtil::SetActive(CommonQualityStroke, false);
        WidgetUtil::SetActive(GoodQualityStroke, false);
        // The lock is the offer's level; the text names the kind's own level, as the balance has it.
        if (brindle::Text* unlock = UnlockLevelText.Get())
            unlock->SetText(_localizationService->Localize("shop-unlock-level", panel ? panel->GetUnlockLevel() : 0));
        if (panel) panel->InitLock();
    } else {
        // Reached only by unlocked offers; a locked one keeps the mark hidden by the loop above.
        WidgetUtil::SetActive(NewReminder, _remindersBehaviour && _remindersBehaviour->IsNewShopEntity(_item->Kind));
    }
}

// Rebuilds the whole row, so a repeated call replaces the widgets instead of adding to them. It
// leaves early without an offer, as a resource message can arrive before SetModel. With a cost of
// 100 gold and 20 food against 150 gold and 10 food held, both widgets appear and only the food is
// marked as short.
void ShopCardBehaviour::buildPrice() {
    brindle::GameObject* layout = PriceHorizontalLayout.Get();
    if (!_item || !layout) return;
    for (brindle::Transform* child : layout->GetTransform().Children()) child->GetGameObject().Destroy();
    const PlayerPropertiesModel& properties = _gameModelService->PlayerModel.Properties;
    for (const auto& [code, amount] : _item->Cost) {
        const std::optional<EShopResource> type = ShopResourceBehaviour::FromCode(code);
        // A code that FromCode does not know gets no widget, and the rest of the cost is still
        // shown.
        if (!type) continue;
        brindle::GameObject* widget = _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                                             .Template(RESOURCE_TEMPLATE)
                                                             .Parent(layout)
                                                             .AtPosition({0, 0, 0})
                                                             .Build());
        ShopResourceBehaviour* resource = widget ? widget->GetComponent<ShopResourceBehaviour>() : nullptr;
        if (!resource) continue;
        resource->SetResource(*type, amount);
        // Whatever is neither gold nor food is compared with the scrolls, so a further resource
        // type needs its own branch here.
        const int have = *type == EShopResource::Gold   ? properties.Gold
                         : *type == EShopResource::Food ? properties.Food
                                                        : properties.Scrolls;
        if (have < amount) resource->SetNotEnoughResource(true);
    }
}

// The message's contents are not read: buildPrice takes the totals from the player model, which
// must therefore be updated before the message is sent.
bool ShopCardBehaviour::handleResourcesChanged(const UIMainResourcesChangeEvent&) {
    buildPrice();
    return true;
}

bool ShopCardBehaviour::handleVisited(const VisitedEntityEvent& message) {
    if (_item && message.Kind == _item->Kind) WidgetUtil::SetActive(NewReminder, false);
    return true;
}

void ShopCardBehaviour::publishPress(const char* tag) {
    if (_soundManager) _soundManager->SoundPlayByType("Button_4");
    // Stays empty when the card has no offer, so a receiver has to check the data before using it.
    std::any data;
    if (_item) data = *_item;
    _eventService->SendMessage(UiButtonPressedEvent(tag, GetGameObject(), std::move(data)));
}

void ShopCardBehaviour::HandleBuyButtonClick() { publishPress("Item"); }
void ShopCardBehaviour::HandleInfoButtonClick() { publishPress("Info"); }

// The lock panel's own active flag is the record of the lock; the level is not compared again.
// Without a panel the card counts as unlocked.
bool ShopCardBehaviour::IsLocked() const {
    const brindle::GameObject* lock = LockPanel.Get();
    return lock && lock->ActiveSelf();
}

bool ShopCardBehaviour::EnoughResources() const {
    return _item && ShopUtil::EnoughResources(_item->Cost, _gameModelService->PlayerModel.Properties);
}

// The content is hidden, not destroyed, so HideLoading can bring it back without building it
// again. The two methods must list the same panels, or one would stay in the wrong state after a
// purchase.
void ShopCardBehaviour::ShowLoading() {
    WidgetUtil::SetActive(DesctiptionPanel, false);
    WidgetUtil::SetActive(ContentPanel, false);
    WidgetUtil::SetActive(PricePanel, false);
    WidgetUtil::SetActive(LoadingPanel, true);
    WidgetUtil::SetActive(ProofGlow, true);
}

void ShopCardBehaviour::HideLoading() {
    WidgetUtil::SetActive(DesctiptionPanel, true);
    WidgetUtil::SetActive(ContentPanel, true);
    WidgetUtil::SetActive(PricePanel, true);
    WidgetUtil::SetActive(LoadingPanel, false);
    WidgetUtil::SetActive(ProofGlow, false);
}

void ShopCardBehaviour::Update() {
    const brindle::GameObject* loading = LoadingPanel.Get();
    brindle::Image* image = LoadingImage.Get();
    if (!loading || !image || !loading->ActiveInHierarchy()) return;
    brindle::Transform& t = image->GetGameObject().GetTransform();
    // Clockwise, on real time so that it turns while the game is paused.
    t.SetLocalRotation(t.LocalRotation() - LOADING_SPEED * GetScene().GetTime().UnscaledDeltaTime());
}

}  // namespace brindlemark
