/*
 * Resolves the services an upgrade window works with and turns one Header value into the title,
 * price, level requirement and button state. Inject must run before fillHeader and
 * HandleBackButtonClick, since both use the service pointers unchecked. fillHeader compares the
 * price and level in the Header with the player's properties and writes the outcome to the
 * widgets, but takes no payment.
 */
#include "ui/tower_menu/upgrade_window_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"

namespace brindlemark {

namespace {
void setText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}
void enable(const brindle::Ref<brindle::Image>& image, bool enabled) {
    if (brindle::Image* i = image.Get()) i->SetEnabled(enabled);
}
// No price, or a price without this code, counts as 0, which hides that currency's row in
// fillHeader.
int amount(const std::optional<BalanceService::PriceMap>& price, const std::string& code) {
    if (!price) return 0;
    const int* value = price->Get(code);
    return value ? *value : 0;
}
}  // namespace

UpgradeWindowBehaviour::UpgradeWindowBehaviour() = default;
UpgradeWindowBehaviour::~UpgradeWindowBehaviour() = default;

void UpgradeWindowBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
    _uiService = &container.Resolve<UiService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _gameModelService = &container.Resolve<GameModelService>();
    _balanceService = &container.Resolve<BalanceService>();
    _subscriptions = std::make_unique<SubscriptionHolder>(*_eventService);
}

void UpgradeWindowBehaviour::handleDestroy() {
    // The holder is null if the window goes away before Inject ran.
    if (_subscriptions) _subscriptions->Dispose();
}

void UpgradeWindowBehaviour::HandleBackButtonClick() { _uiService->PopBackstack(); }

// With the default prefix the text 5 shows as (+5) in green; another prefix must also open the
// colour tag and the bracket that SUFFIX_END closes.
std::string UpgradeWindowBehaviour::Suffix(const std::string& text, const char* prefix) {
    return prefix + text + SUFFIX_END;
}

void UpgradeWindowBehaviour::fillHeader(const Header& h) {
    const LocalizationService& l = *_localizationService;
    const std::string family = std::string("upgrade-") + h.Family;
    // A level at or above the maximum counts as last: 5 of 5 is last, 4 of 5 is not.
    const bool last = h.UpgradeLevel >= h.MaxUpgradeLevel;
    setText(Level, l.Localize(family + "-level", h.UpgradeLevel));
    setText(UpgradeText, l.Localize(family + (last ? "-maximum" : "-action")));
    setText(Title, last ? l.Localize(family + "-maximum")
                        : l.Localize(family + "-title", l.LocalizeName(h.Kind), h.UpgradeLevel + 1));
    setText(TowerLevelText, l.Localize(family + "-tower-level", h.NextLevelRequired));

    const PlayerPropertiesModel& player = _gameModelService->PlayerModel.Properties;
    const int gold = amount(h.Price, "AU");
    const int scrolls = amount(h.Price, "SC");
    // Having exactly the price is enough: 100 gold covers a price of 100, while 99 falls short and
    // is tinted.
    const bool goldShort = player.Gold < gold;
    const bool scrollsShort = player.Scrolls < scrolls;
    if (brindle::Text* t = GoldText.Get()) {
        t->SetText(std::to_string(gold));
        t->Tint = goldShort ? NotEnoughColor : StandartColor;
    }
    if (brindle::Text* t = ScrollsText.Get()) {
        t->SetText(std::to_string(scrolls));
        t->Tint = scrollsShort ? NotEnoughColor : StandartColor;
    }
    if (brindle::GameObject* o = GoldLayout.Get()) o->SetActive(gold > 0);
    if (brindle::GameObject* o = ScrollsLayout.Get()) o->SetActive(scrolls > 0);

    const bool blocked = goldShort || scrollsShort || last || player.Level < h.NextLevelRequired;
    enable(UpgradeButtonLight, !blocked);
    enable(RedFon, blocked);
    if (brindle::Button* button = UprgadeButton.Get()) {
        button->SetEnabled(!blocked);
        if (auto* image = button->GetGameObject().GetComponent<brindle::Image>())
            image->SpriteKey = blocked ? UpgradeButtonDisabled : UpgradeButtonActive;
        button->GetGameObject().SetActive(!last);
    }
    // blocked is true at the last level too, so this must follow the code above: it takes RedFon
    // away again and clears the level requirement written earlier.
    if (last) {
        enable(RedFon, false);
        setText(TowerLevelText, "");
    }
}

}  // namespace brindlemark
