/*
 * Shows the resource bundles as cards and buys one when its card is pressed. A press arrives as a
 * bus message carrying the bundle and the card object; the screen remembers both, asks the shop
 * manager to buy, and finishes in the answer callback. Totals are read from the player model and
 * not computed here. Injection has to run before Start, which uses the resolved services to fill
 * the catalogue.
 */
#include "ui/shop/resources_shop_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/shop_manager.hpp"
#include "ui/shop/resources_shop_card_behaviour.hpp"
#include "ui/widgets/flag_button_group_behaviour.hpp"

namespace brindlemark {

namespace {
void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

ResourcesShopBehaviour::ResourcesShopBehaviour() = default;
ResourcesShopBehaviour::~ResourcesShopBehaviour() = default;

void ResourcesShopBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _uiService = &container.Resolve<UiService>();
    _shopManager = &container.Resolve<ShopManager>();
    _localizationService = &container.Resolve<LocalizationService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _uiFactory = &container.Resolve<UiFactory>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &ResourcesShopBehaviour::handleButtonPressed);
    setText(Description, "");
    if (brindle::GameObject* import = ImportPanel.Get()) import->SetActive(false);
}

// The flag goes down first, so an answer arriving after this point is dropped even while the
// object still exists. Dropping the holder then ends the bus subscription.
void ResourcesShopBehaviour::handleDestroy() {
    *_alive = false;
    _subscriptions.reset();
}

void ResourcesShopBehaviour::Start() {
    if (RESOURCES_TAB_INDEX < static_cast<int>(Catalogs.size())) {
        _showingCatalogIndex = RESOURCES_TAB_INDEX;
        if (brindle::GameObject* catalog = Catalogs[RESOURCES_TAB_INDEX].Get()) {
            catalog->SetActive(true);
            if (brindle::ScrollRect* scroll = ScrollCatalog.Get())
                scroll->SetContent(catalog->GetComponent<brindle::RectTransform>());
            setText(Description, _localizationService->Localize("resources-shop-resources"));
            // Cards are created just for an empty container, so children already in place are not
            // doubled.
            if (catalog->GetTransform().Children().empty()) {
                for (const ResourcesShopItemModel& bundle : _gameModelService->ResourcesShopContent.VirtualBundles) {
                    _uiFactory->Create(FactoryDescriptionBuilder::Object(EFactoryType::UI)
                                           .Template(CARD_TEMPLATE)
                                           .Parent(catalog)
                                           .Model(bundle)
                                           .Build());
                }
            }
        }
    }
    writeTotals();
}

void ResourcesShopBehaviour::writeTotals() {
    const PlayerPropertiesModel& p = _gameModelService->PlayerModel.Properties;
    setText(Gold, std::to_string(p.Gold));
    setText(Food, std::to_string(p.Food));
    setText(Scrolls, std::to_string(p.Scrolls));
}

// The bus carries presses from other buttons too, hence the tag test. The press is also ignored
// when the object has no card component, the data is not a bundle, or the price cannot be paid.
bool ResourcesShopBehaviour::handleButtonPressed(const UiButtonPressedEvent& message) {
    if (message.Tag != "ResourcesItem") return true;
    brindle::GameObject* object = message.ButtonObject.Get();
    ResourcesShopCardBehaviour* card = object ? object->GetComponent<ResourcesShopCardBehaviour>() : nullptr;
    const auto* bundle = std::any_cast<ResourcesShopItemModel>(&message.Data);
    if (!card || !bundle || !card->EnoughResources()) return true;
    // Both are stored before the request goes out, so an answer given inside the call already
    // finds them.
    _buyingItem = *bundle;
    _buyingCard = card;
    // The callback holds the flag weakly and therefore does not keep it alive. An expired pointer
    // means the screen is deleted, a false value that its teardown has run; in both cases this
    // must not be used.
    std::weak_ptr<bool> alive = _alive;
    _shopManager->ResourcesPurchase(*bundle, [this, alive](const ShopManager::Error& error) {
        if (alive.expired() || !*alive.lock()) return;
        handleAnswer(error);
    });
    return true;
}

// An error drops the remembered bundle and leaves the displayed totals alone. On success the
// totals are reread from the player model before the tab bar and the card are released.
void ResourcesShopBehaviour::handleAnswer(const std::optional<std::string>& error) {
    if (error || !_buyingItem) {
        _buyingItem.reset();
        return;
    }
    writeTotals();
    _buyingItem.reset();
    if (FlagButtonGroupBehaviour* group = FlagButtonGroup.Get()) group->SetClickability(true);
    if (ResourcesShopCardBehaviour* card = _buyingCard.Get()) card->HideLoading();
    _buyingCard = nullptr;
}

void ResourcesShopBehaviour::HandleBackButtonClick() { _uiService->PopBackstack(); }

}  // namespace brindlemark
