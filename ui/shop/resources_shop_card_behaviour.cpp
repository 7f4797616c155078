/*
 * Draws one bundle and reports a press on it. The model fills the icon, title, count and price
 * once, and later resource changes refresh just the price and its colour. A buy press sends the
 * bundle and this card over the bus; the shop screen then checks affordability through
 * EnoughResources and makes the purchase. Injection must precede the model, because filling the
 * card needs the localisation, the sprite cache and the player model.
 */
#include "ui/shop/resources_shop_card_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/util/composite_format.hpp"
#include "ui/widgets/widget_util.hpp"

namespace brindlemark {

namespace {
std::string number(float value) { return CompositeFormat::Format("{0}", {CompositeFormat::Arg(value)}); }
}  // namespace

ResourcesShopCardBehaviour::ResourcesShopCardBehaviour() = default;
ResourcesShopCardBehaviour::~ResourcesShopCardBehaviour() = default;

void ResourcesShopCardBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _spriteCache = &container.Resolve<SpriteCache>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
    _subscriptions->Subscribe(this, &ResourcesShopCardBehaviour::handleResourcesChanged);
}

void ResourcesShopCardBehaviour::OnDestroy() { _subscriptions.reset(); }

// The bundle is copied out of the holder, so the card does not depend on the caller's object. A
// model of another type is ignored and the card keeps what it had.
void ResourcesShopCardBehaviour::SetModel(const std::any& model) {
    const auto* item = std::any_cast<ResourcesShopItemModel>(&model);
    if (!item) return;
    _item = *item;
    if (brindle::GameObject* loading = LoadingPanel.Get()) loading->SetActive(false);
    if (brindle::GameObject* discount = Discount.Get()) discount->SetActive(false);
    WidgetUtil::SetActive(GoldGlowImage, _item->Value.Type == EShopCurrencyType::AU);
    WidgetUtil::SetActive(VioletGlowImage, _item->Value.Type == EShopCurrencyType::SC);

    if (brindle::Image* icon = Icon.Get()) {
        for (const std::string& key : Icons) {
            const size_t slash = key.find_last_of("/\\");
            // Compares the part after the last slash of either kind with the bundle Id: for
            // "shop/pack_a" that part is "pack_a", and a key without a slash is compared whole.
            if ((slash == std::string::npos ? key : key.substr(slash + 1)) != _item->Id) continue;
            std::shared_ptr<brindle::Sprite> sprite = _spriteCache->GetSprite(key);
            if (!sprite) continue;
            // The icon gets twice the sprite's own size, so a 64 by 48 sprite is shown at 128 by
            // 96. This has to precede the move below, which empties the local pointer.
            if (auto* rect = icon->GetGameObject().GetComponent<brindle::RectTransform>())
                rect->SizeDelta = {sprite->Rect().Width * 2.0f, sprite->Rect().Height * 2.0f};
            icon->SpriteKey = key;
            icon->SetSprite(std::move(sprite));
        }
    }
    if (brindle::Text* title = TitleText.Get())
        title->SetText(_localizationService->Localize("bundle-title-" + _item->Id));
    if (brindle::Text* count = CountText.Get())
        count->SetText(_item->Value.Count > 0 ? number(_item->Value.Count) : "");
    refreshCost();
}

void ResourcesShopCardBehaviour::refreshCost() {
    if (!_item) return;
    // The scroll icon and the tint are touched just for a price in scrolls; the number is written
    // for any currency.
    if (_item->Cost.Type == EShopCurrencyType::SC) {
        WidgetUtil::SetActive(CostScrollsImage, true);
        if (brindle::Text* cost = CostText.Get()) cost->Tint = EnoughResources() ? NormalColor : NotEnoughColor;
    }
    if (brindle::Text* cost = CostText.Get()) cost->SetText(number(_item->Cost.Count));
}

// The comparison includes equality: a price of 50 is payable with exactly 50 scrolls. Without a
// model the answer is false, so _item is not read while empty.
bool ResourcesShopCardBehaviour::EnoughResources() const {
    return _item && _item->Cost.Type == EShopCurrencyType::SC &&
           _item->Cost.Count <= static_cast<float>(_gameModelService->PlayerModel.Properties.Scrolls);
}

// The message's own content is not used; the price is judged against the player model, which must
// therefore be updated before the message is sent.
bool ResourcesShopCardBehaviour::handleResourcesChanged(const UIMainResourcesChangeEvent&) {
    refreshCost();
    return true;
}

// Affordability is not tested here but by the receiver. With no model the data stays empty, which
// the shop screen's cast rejects.
void ResourcesShopCardBehaviour::HandleBuyButtonClick() {
    std::any data;
    if (_item) data = *_item;
    _eventService->SendMessage(UiButtonPressedEvent("ResourcesItem", GetGameObject(), std::move(data)));
}

void ResourcesShopCardBehaviour::HideLoading() {
    if (brindle::GameObject* loading = LoadingPanel.Get()) loading->SetActive(false);
}

}  // namespace brindlemark
