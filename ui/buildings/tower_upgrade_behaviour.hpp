#pragma once

#include "engine/core/color.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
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

class BalanceService;
class EventService;
class GameModelService;
class IBackendClient;
class ITutorialState;
class LocalizationService;
class MagicManager;
class SoundManager;
class UiService;

/// The castle upgrade window "Buildings\Building" (no parameter): the castle's level with the health, defender
/// slots, floors and spell slots of the current level and the gains of the next, its price in gold and scrolls,
/// and the upgrade button. An upgrade the backend permits is applied to the player model at once: the price is
/// paid, health and limits rise, new floors are added with the player's weapon for them, the floors are saved and
/// the upgrade is announced; the window stays open at the new level.
class TowerUpgradeBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    /// Colour of a price the player cannot pay.
    static constexpr brindle::Color NOT_ENOUGH_COLOR{231 / 255.0f, 1 / 255.0f, 51 / 255.0f, 1.0f};
    /// Colour of a price the player can pay.
    static constexpr brindle::Color STANDART_COLOR{216 / 255.0f, 172 / 255.0f, 87 / 255.0f, 1.0f};
    /// The spell the tutorial puts into the first slot when the castle reaches level 2.
    static constexpr const char* TUTORIAL_SPELL = "bombardment";

    brindle::Ref<brindle::Text> TopText;
    brindle::Ref<brindle::Text> TowerLevelText;
    brindle::Ref<brindle::Text> HealthCount;
    brindle::Ref<brindle::Text> SlotsCount;
    brindle::Ref<brindle::Text> RoomsCount;
    brindle::Ref<brindle::Text> MagicCount;
    /// Not driven.
    brindle::Ref<brindle::Text> PlayerLevelText;
    /// Not driven.
    brindle::Ref<brindle::Text> UpgradeText;
    brindle::Ref<brindle::Image> UpgradeButtonLight;
    brindle::Ref<brindle::Image> RedFon;
    brindle::Ref<brindle::Text> GoldText;
    brindle::Ref<brindle::Text> ScrollsText;
    brindle::Ref<brindle::Button> UprgadeButton;
    /// Sprite keys of the upgrade button.
    std::string UpgradeButtonActive;
    std::string UpgradeButtonDisabled;

    /// Resolves UiService, GameModelService, LocalizationService, BalanceService, IBackendClient, EventService,
    /// ITutorialState and MagicManager, and SoundManager when the scene has one.
    void Inject(brindle::Container& container) override;

    void HandleBackButtonClick();
    /// Asks the backend for the upgrade, only while one is possible.
    void HandleUpgradeButtonClick();
    /// A next level exists and its gold and scroll prices are covered (as of the last filling).
    bool UpgradePossible() const { return _upgradePossible; }

protected:
    void Start() override;

private:
    /// The services the upgrade is applied with; they outlive the window, so an answer that comes after it
    /// closed is still applied.
    struct Services {
        GameModelService* GameModel = nullptr;
        const BalanceService* Balance = nullptr;
        IBackendClient* Backend = nullptr;
        EventService* Events = nullptr;
        const ITutorialState* Tutorial = nullptr;
        MagicManager* Magic = nullptr;
    };

    void fill();
    static void applyUpgrade(const Services& services);

    UiService* _uiService = nullptr;
    const LocalizationService* _localizationService = nullptr;
    SoundManager* _soundManager = nullptr;
    Services _services;
    bool _upgradePossible = false;
    // An answer that arrives after the window is gone applies the upgrade but fills no window.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brindlemark
