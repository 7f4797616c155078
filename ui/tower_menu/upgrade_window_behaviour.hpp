#pragma once

#include "engine/core/color.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brindle {
class Button;
class Image;
class Text;
}  // namespace brindle

namespace brindlemark {

class EventService;
class GameModelService;
class LocalizationService;
class UiService;

/// What the defender, weapon and spell upgrade windows share: the header with the level and the next level's
/// title, the price in gold and scrolls, the castle level the next level needs, and the upgrade button that
/// takes presses only when the upgrade is possible and paid for.
class UpgradeWindowBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    /// Green rich-text suffix of a stat that the next level changes.
    static constexpr const char* GAIN_PREFIX = "<color=#4cff00ff> (+";
    static constexpr const char* SUFFIX_END = ")</color>";

    brindle::Ref<brindle::Text> Title;
    brindle::Ref<brindle::Text> Level;
    /// The caption of the upgrade button.
    brindle::Ref<brindle::Text> UpgradeText;
    brindle::Ref<brindle::Text> GoldText;
    brindle::Ref<brindle::Text> ScrollsText;
    brindle::Ref<brindle::GameObject> GoldLayout;
    brindle::Ref<brindle::GameObject> ScrollsLayout;
    brindle::Ref<brindle::Image> UpgradeButtonLight;
    brindle::Ref<brindle::Button> UprgadeButton;
    /// Sprite keys of the upgrade button.
    std::string UpgradeButtonActive;
    std::string UpgradeButtonDisabled;
    brindle::Color StandartColor = brindle::Color::White();
    brindle::Color NotEnoughColor = brindle::Color::White();
    /// Shown while the upgrade is blocked.
    brindle::Ref<brindle::Image> RedFon;
    brindle::Ref<brindle::Text> TowerLevelText;
    /// Not driven.
    brindle::Ref<brindle::Image> UpgradeLight;

    UpgradeWindowBehaviour();
    ~UpgradeWindowBehaviour() override;

    /// Resolves EventService, UiService, LocalizationService, GameModelService and BalanceService.
    void Inject(brindle::Container& container) override;
    /// Closes the window with no result.
    void HandleBackButtonClick();

    /// The suffix of a difference: prefix + text + ")</color>".
    static std::string Suffix(const std::string& text, const char* prefix = GAIN_PREFIX);

protected:
    /// What the header shows of one item.
    struct Header {
        /// "defender", "weapon" or "spell": the family of the text keys.
        const char* Family = "";
        std::string Kind;
        int UpgradeLevel = 0;
        int MaxUpgradeLevel = 0;
        /// PlayerLevelRequired of the next level (of the current one at the last level).
        int NextLevelRequired = 0;
        /// The price of the next level; none at the last level.
        std::optional<BalanceService::PriceMap> Price;
    };

    /// Fills the header, the price and the button.
    void fillHeader(const Header& header);
    void handleDestroy() override;

    EventService* _eventService = nullptr;
    UiService* _uiService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    GameModelService* _gameModelService = nullptr;
    const BalanceService* _balanceService = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
};

}  // namespace brindlemark
