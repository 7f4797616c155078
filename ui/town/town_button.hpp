#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/services/i_touch_selectable.hpp"
#include "progression/tutorial/i_tutorial_town_button.hpp"
#include "ui/town/e_town_button_type.hpp"

#include <memory>
#include <string>

namespace brindle {
class Animator;
class BoxCollider2D;
class Container;
class SpriteLibrary;
class SpriteRenderer;
}  // namespace brindle

namespace brindlemark {

class BattleStateChangeEvent;
class EventService;
class GameModelService;
class ITimeService;
class ITutorialGate;
class MainUiBehaviour;
class ObjectTouchedEvent;
class SubscriptionHolder;
class TowerSpriteChangeEvent;
class TutorialStatusEvent;
class UiMenuClosedEvent;

/// A tappable building of the town (camp, barracks, tower, spells, weapons; a touch selects it): a tap opens its menu
/// through the town HUD when the tutorial lets it be pressed. Its renderer is the building's highlight, drawn over the
/// art (white, alpha animated by "ButtonAnimation"); it hides while a menu is open or a battle runs and comes back when
/// a menu closes. While the tutorial points at one building ("ShowTownButton"), only that one is shown and tappable,
/// with its tutorial sprite and highlight, until "HideTownButton" or "Finish".
class TownButton : public brindle::Component,
                   public brindle::IInjectable,
                   public ITouchSelectable,
                   public ITutorialTownButton {
public:
    static constexpr const char* BLINK_ANIMATION = "ButtonAnimation";
    static constexpr const char* TUTORIAL_ANIMATION = "ButtonTutorialSelected";
    /// Sprites: SPRITE_FOLDER + "Default/" or "Tutorial/" + the type's name.
    static constexpr const char* SPRITE_FOLDER = "Sprites/TownButtons/";

    /// Set in the scene.
    ETownButtonType Type = ETownButtonType::Camp;

    TownButton();
    ~TownButton() override;

    /// Resolves the services below (the sprite library when bound).
    void Inject(brindle::Container& container) override;
    /// Keeps the services (each must outlive the button) and subscribes to the bus; sprites load from `sprites`
    /// when given.
    void Inject(GameModelService& gameModelService, EventService& eventService, MainUiBehaviour& mainUi,
                const ITimeService& timeService, const ITutorialGate& tutorialService,
                brindle::SpriteLibrary* sprites = nullptr);

    /// Plays the highlight and shows the renderer when the button may change its own visibility.
    void enableImage();

    /// Whether the tutorial waits for this button.
    bool WaitingClick() const override { return _waitingClick; }
    /// False while the tutorial holds the button's visibility.
    bool ChangableRenderEnable() const { return _changableRenderEnable; }
    /// The last tower picture index reported.
    int TowerSpriteIndex() const { return _towerSpriteIndex; }
    /// The sprite the button shows now ("Sprites/TownButtons/Default/Camp").
    const std::string& SpriteName() const { return _spriteName; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool handleTowerSpriteChange(const TowerSpriteChangeEvent& e);
    bool handleBattleStateChange(const BattleStateChangeEvent& e);
    bool handleObjectTouched(const ObjectTouchedEvent& e);
    bool handleUiMenuClosed(const UiMenuClosedEvent& e);
    bool handleTutorialStatus(const TutorialStatusEvent& e);
    void resetImage();
    void disableImage(bool collider);
    void loadSprite(bool tutorial);
    void openMenu();
    void take();

    GameModelService* _gameModelService = nullptr;
    EventService* _eventService = nullptr;
    MainUiBehaviour* _mainUI = nullptr;
    const ITimeService* _timeService = nullptr;
    const ITutorialGate* _tutorialService = nullptr;
    brindle::SpriteLibrary* _sprites = nullptr;
    std::unique_ptr<SubscriptionHolder> _subscriptions;
    brindle::Ref<brindle::Animator> _animator;
    brindle::Ref<brindle::BoxCollider2D> _collider;
    brindle::Ref<brindle::SpriteRenderer> _renderer;
    bool _changableRenderEnable = true;
    bool _waitingClick = false;
    std::string _blink_animation = BLINK_ANIMATION;
    int _towerSpriteIndex = 1;
    std::string _spriteName;
};

}  // namespace brindlemark
